// The editor's preset strip as the view of its preset session (whose decisions presetlibrary's
// tests check): the arrows and the list load presets as the user's edits (one group edit where
// the host groups), the name follows with its modified mark, "Save preset..." asks for a name
// and before replacing, and what cannot be read or written shows below the strip.
#include "plugeditortest.h"
#include "plugpresetcontroller.h"

#include "plugparams.h"
#include "vstgui/lib/genericoptionmenu.h"

#include <filesystem>
#include <fstream>

namespace VeluneTest {
namespace {

using namespace VSTGUI;
using namespace Steinberg;
using namespace Steinberg::Vst;
using velune::presets::PresetFolder;
using velune::presets::PresetGroup;
namespace fs = std::filesystem;

/** A recording handler whose host groups edits (IComponentHandler2): "group" and "end group"
    among the edits. */
class GroupingHandler : public RecordingHandler, public IComponentHandler2
{
public:
	tresult PLUGIN_API setDirty (TBool) override { return kResultOk; }
	tresult PLUGIN_API requestOpenEditor (FIDString) override { return kResultOk; }
	tresult PLUGIN_API startGroupEdit () override
	{
		calls.push_back ("group");
		return kResultOk;
	}
	tresult PLUGIN_API finishGroupEdit () override
	{
		calls.push_back ("end group");
		return kResultOk;
	}
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		QUERY_INTERFACE (iid, obj, IComponentHandler2::iid, IComponentHandler2)
		return RecordingHandler::queryInterface (iid, obj);
	}
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }
};

class PresetStripTest : public PlugEditorTest
{
protected:
	PresetStripTest ()
	{
		controller->setComponentHandler (&grouping);
		factory = fs::path (VELUNE_PRESET_DIR);
		controller->setPresetFolders ({{factory, PresetGroup::factory}, {user.path (), PresetGroup::user}},
		                              user.path ());
		editor = createEditor ();
		EXPECT_TRUE (editor->open ());
		findStrip ();
	}
	/** The strip's buttons and its message line in the open editor. */
	void findStrip ()
	{
		for (auto button : viewsOfType<CTextButton> (*editor))
		{
			if (button->getTag () == PlugPresetController::kListTag)
				nameButton = button;
			if (button->getTag () == PlugPresetController::kNextTag)
				nextButton = button;
			if (button->getTag () == PlugPresetController::kPreviousTag)
				previousButton = button;
		}
		ASSERT_TRUE (nameButton && nextButton && previousButton);
		for (auto label : viewsOfType<CTextLabel> (*editor))
			if (label->getParentView () == nameButton->getParentView ())
				messageLine = label;
		ASSERT_NE (messageLine, nullptr);
	}
	~PresetStripTest () override { controller->setComponentHandler (&handler); }

	void press (CTextButton* button) { click (*editor, button->getViewSizeInFrame ().getCenter ()); }
	std::string name () const { return nameButton->getTitle ().getString (); }
	std::string message () const { return messageLine->getText ().getString (); }
	GenericOptionMenu* menu () const
	{
		return dynamic_cast<GenericOptionMenu*> (editor->getFrame ()->getModalView ());
	}
	std::vector<std::string> menuTitles () const
	{
		std::vector<std::string> titles;
		for (int32_t i = 0; menu () && i < menu ()->getNbItems (); ++i)
			titles.push_back (menu ()->getItem (i).getTitle ().getString ());
		return titles;
	}

	GroupingHandler grouping;
	fs::path factory;
	FixtureFolder user;
	IPtr<VST3Editor> editor;
	CTextButton* nameButton {nullptr};
	CTextButton* nextButton {nullptr};
	CTextButton* previousButton {nullptr};
	CTextLabel* messageLine {nullptr};
};

TEST_F (PresetStripTest, TheArrowsLoadPresetsAsOneGroupOfEditsAndTheNameFollows)
{
	EXPECT_EQ (name (), "No preset");
	controller->setParamNormalized (kBypassId, 1.);

	press (nextButton);
	EXPECT_EQ (name (), "Dark Swell") << "the first factory preset";
	// one begin/perform/end edit per parameter but Bypass, inside one group
	ASSERT_EQ (grouping.calls.size (), 2u + 3u * 6u);
	EXPECT_EQ (grouping.calls.front (), "group");
	EXPECT_EQ (grouping.calls.back (), "end group");
	for (ParamID id = kLevelId; id < kNumPlugParams; ++id)
	{
		const size_t at = 1 + 3 * (id - 1);
		EXPECT_EQ (grouping.calls[at], "begin " + std::to_string (id));
		EXPECT_EQ (grouping.calls[at + 1].rfind ("perform " + std::to_string (id) + " ", 0), 0u);
		EXPECT_EQ (grouping.calls[at + 2], "end " + std::to_string (id));
	}
	EXPECT_EQ (controller->getParamNormalized (kBypassId), 1.) << "a preset leaves Bypass alone";

	// a knob moved: marked; back, round the start: the last factory preset
	editor->editParameter (kMixId, 0.123);
	editor->syncControls ();
	EXPECT_EQ (name (), "Dark Swell *");
	controller->setParamNormalized (kBypassId, 0.);
	press (previousButton);
	EXPECT_EQ (name (), "Wet Only");
	press (nextButton);
	EXPECT_EQ (name (), "Dark Swell");
}

TEST_F (PresetStripTest, TheListShowsTheGroupsAndLoadsThePickedPreset)
{
	fs::copy_file (factory / "Vocal Swell.vstpreset", fs::path (user.path ()) / "My Vocal.vstpreset");
	// a user preset of a factory preset's name with other values: an entry of its own
	fs::copy_file (factory / "Vocal Swell.vstpreset", fs::path (user.path ()) / "Wet Only.vstpreset");
	user.writeText ("Broken.vstpreset", "not a preset");

	press (nameButton);
	ASSERT_NE (menu (), nullptr);
	EXPECT_EQ (menuTitles (), (std::vector<std::string> {"Factory", "Dark Swell", "Guitar Lead-In",
	                                                      "Long Pad Bloom", "Short Suck", "Snare Pre-Echo",
	                                                      "Tight Rhythm", "Vocal Swell", "Wet Only", "",
	                                                      "User", "My Vocal", "Wet Only", "", "Save preset..."}));
	EXPECT_FALSE (menu ()->getItem (0).isEnabled ()) << "group titles are no presets";

	const CPoint mine = menu ()->getItemRect (11).getCenter ();
	click (*editor, mine);
	EXPECT_EQ (menu (), nullptr);
	EXPECT_EQ (name (), "My Vocal");

	press (nameButton);
	ASSERT_NE (menu (), nullptr);
	EXPECT_TRUE (menu ()->getItem (11).isChecked ()) << "the loaded preset is marked";
	click (*editor, menu ()->getItemRect (12).getCenter ());
	press (nameButton);
	ASSERT_NE (menu (), nullptr);
	EXPECT_TRUE (menu ()->getItem (12).isChecked ());
	EXPECT_FALSE (menu ()->getItem (8).isChecked ()) << "only the user's \"Wet Only\", not the factory one";
}

TEST_F (PresetStripTest, AListTallerThanTheEditorGoesOnInColumnsAndAClickPicksNothing)
{
	for (int i = 0; i < 24; ++i)
		fs::copy_file (factory / "Vocal Swell.vstpreset",
		               fs::path (user.path ()) / ("Mine " + std::to_string (10 + i) + ".vstpreset"));
	press (nameButton);
	ASSERT_NE (menu (), nullptr);
	EXPECT_EQ (name (), "No preset") << "opening the list loads nothing";
	const CRect frame = editor->getFrame ()->getViewSize ();
	const int32_t last = menu ()->getNbItems () - 1;
	EXPECT_EQ (menu ()->getItem (last).getTitle (), "Save preset...");
	for (int32_t index : {0, last})
	{
		const CRect item = menu ()->getItemRect (index);
		EXPECT_TRUE (frame.pointInside (item.getTopLeft ()) && frame.pointInside (CPoint (item.right - 1., item.bottom - 1.)))
		    << "item " << index << " lies inside the editor";
	}
	EXPECT_GT (menu ()->getItemRect (last).left, menu ()->getItemRect (0).left) << "in a further column";
	click (*editor, menu ()->getItemRect (last).getCenter ());
	EXPECT_NE (editor->getFrame ()->getFocusView (), nullptr) << "\"Save preset...\" reached";
}

TEST_F (PresetStripTest, WhatCannotBeReadOrWrittenShowsBelowTheStrip)
{
	// a user folder that cannot be made, and a preset folder that cannot be read
	user.writeText ("blocked", "");
	editor->close ();
	controller->setPresetFolders ({{factory, PresetGroup::factory}, {fs::path (user.path ()) / "blocked", PresetGroup::user}},
	                              fs::path (user.path ()) / "blocked" / "sub");
	ASSERT_TRUE (editor->open ());
	ASSERT_NO_FATAL_FAILURE (findStrip ());
	EXPECT_EQ (message (), "");

	press (nameButton);
	EXPECT_NE (message (), "") << "the folder that cannot be read";
	ASSERT_NE (menu (), nullptr);
	click (*editor, menu ()->getItemRect (menu ()->getNbItems () - 1).getCenter ());
	for (char c : std::string ("Elsewhere"))
		editor->getFrame ()->onKeyDown (KeyEvent {std::string (1, c)});
	editor->getFrame ()->onKeyDown (KeyEvent {{}, VirtualKey::Enter});
	EXPECT_NE (message ().find ("cannot make the preset folder"), std::string::npos) << message ();
	EXPECT_EQ (name (), "No preset") << "nothing was saved";
}

TEST_F (PresetStripTest, SavePresetAsksForANameAndBeforeReplacing)
{
	auto type = [&] (const std::string& text) {
		for (char c : text)
			editor->getFrame ()->onKeyDown (KeyEvent {std::string (1, c)});
		editor->getFrame ()->onKeyDown (KeyEvent {{}, VirtualKey::Enter});
	};
	auto pickLast = [&] {
		ASSERT_NE (menu (), nullptr);
		const CPoint item = menu ()->getItemRect (menu ()->getNbItems () - 1).getCenter ();
		click (*editor, item);
	};
	auto pick = [&] (int32_t index) {
		ASSERT_NE (menu (), nullptr);
		click (*editor, menu ()->getItemRect (index).getCenter ());
	};
	const fs::path file = fs::path (user.path ()) / "Mine.vstpreset";

	editor->editParameter (kMixId, 0.25);
	press (nameButton);
	EXPECT_EQ (menuTitles ().back (), "Save preset...");
	pickLast ();
	ASSERT_NE (editor->getFrame ()->getFocusView (), nullptr) << "the name field is open";
	type ("a/b");
	EXPECT_NE (editor->getFrame ()->getFocusView (), nullptr) << "a refused name keeps the field";
	EXPECT_NE (message (), "") << "and says why";
	editor->getFrame ()->onKeyDown (KeyEvent {{}, VirtualKey::Escape});
	EXPECT_EQ (editor->getFrame ()->getFocusView (), nullptr);
	EXPECT_TRUE (fs::is_empty (user.path ()));

	press (nameButton);
	pickLast ();
	type ("Mine");
	EXPECT_TRUE (fs::exists (file));
	EXPECT_EQ (name (), "Mine");
	EXPECT_EQ (message (), "");

	// the same name again: asked first; keeping it writes nothing, replacing does
	editor->editParameter (kMixId, 0.75);
	const auto before = fs::last_write_time (file);
	for (int32_t answer : {1, 0})
	{
		press (nameButton);
		pickLast ();
		for (size_t i = 0; i < 4; ++i)  // the field opens with the loaded name selected
			editor->getFrame ()->onKeyDown (KeyEvent {{}, VirtualKey::Backspace});
		type ("Mine");
		ASSERT_NE (menu (), nullptr) << "asked before replacing";
		EXPECT_EQ (menuTitles (), (std::vector<std::string> {"Replace \"Mine\"", "Keep it"}));
		pick (answer);
	}
	EXPECT_NE (fs::last_write_time (file), before);
	velune::presets::PresetValues saved {};
	std::string error;
	ASSERT_TRUE (velune::presets::readPreset (file, saved, error)) << error;
	EXPECT_NEAR (saved[kMixId], 0.75, 1e-6);
}

} // namespace
} // namespace VeluneTest
