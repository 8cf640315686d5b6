// The editor from the real plug.uidesc: creation, binding of the seven parameters, the
// knobs' names and value texts, and a description that cannot be read.
#include "plugeditortest.h"

#include "plugparamblock.h"
#include "plugparams.h"
#include "public.sdk/source/common/memorystream.h"
#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/cparamdisplay.h"
#include "vstgui/lib/controls/ctextbutton.h"
#include "vstgui/lib/vstguiinit.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace VeluneTest {
namespace {

using namespace VSTGUI;
using namespace Steinberg::Vst;
using Steinberg::kResultFalse;
using Steinberg::kResultOk;

TEST_F (PlugEditorTest, CreateViewMakesAnEditorOnlyForTheEditorTypeAndSetsLinearKnobs)
{
	controller->setKnobMode (Steinberg::Vst::kCircularMode);
	auto editor = createEditor ();
	ASSERT_NE (editor, nullptr);
	EXPECT_EQ (EditController::getHostKnobMode (), Steinberg::Vst::kLinearMode);
	Steinberg::ViewRect size;
	ASSERT_EQ (editor->getSize (&size), Steinberg::kResultTrue);
	EXPECT_EQ (size.getWidth (), layout.editorSize ().x);
	EXPECT_EQ (size.getHeight (), layout.editorSize ().y);
	EXPECT_NE (createEditor (), editor) << "a new editor each time";

	EXPECT_EQ (controller->createView ("other"), nullptr);
	EXPECT_EQ (controller->createView (nullptr), nullptr);
	EXPECT_EQ (controller->createSubController ("Other", nullptr, editor), nullptr);
	EXPECT_EQ (controller->createSubController (nullptr, nullptr, editor), nullptr);
}

TEST_F (PlugEditorTest, SevenParametersAreBoundByTheirTags)
{
	auto editor = createEditor ();
	ASSERT_TRUE (editor->open ()) << editor->getUIDescription ().getError ();
	std::map<int32_t, std::multiset<std::string>> bound;
	for (auto control : viewsOfType<CControl> (*editor))
		if (control->getTag () >= 0 && control->getListener () == editor.get ())
			bound[control->getTag ()].insert (dynamic_cast<CKnob*> (control) ? "knob"
			                                  : dynamic_cast<CParamDisplay*> (control) ? "display"
			                                                                          : "button");
	ASSERT_EQ (bound.size (), 7u);
	// the Bypass switch and its light
	EXPECT_EQ (bound[kBypassId], (std::multiset<std::string> {"button", "button"}));
	for (int32_t tag = kLevelId; tag <= kLPCutId; ++tag)
		EXPECT_EQ (bound[tag], (std::multiset<std::string> {"knob", "display"})) << tag;
	for (auto knob : viewsOfType<CKnob> (*editor))
	{
		EXPECT_FLOAT_EQ (knob->getValue (), controller->getParamNormalized (knob->getTag ()));
		EXPECT_FLOAT_EQ (knob->getDefaultValue (),
		                 controller->getParameterObject (knob->getTag ())->getInfo ().defaultNormalizedValue);
	}
}

TEST_F (PlugEditorTest, KnobsShowTheirNamesAndValueTextsInUnits)
{
	auto editor = createEditor ();
	ASSERT_TRUE (editor->open ());
	std::set<std::string> titles;
	for (auto label : viewsOfType<CTextLabel> (*editor))
		titles.insert (label->getText ().getString ());
	for (const char* title : {"Olvana Velune", "Level", "Mix", "Predelay", "Rvb Time", "Diffusion", "LPCut"})
		EXPECT_EQ (titles.count (title), 1u) << title;

	auto texts = [&] {
		editor->syncControls ();
		std::map<int32_t, std::string> result;
		for (auto display : viewsOfType<CParamDisplay> (*editor))
			if (!dynamic_cast<CTextLabel*> (display))
				result[display->getTag ()] = display->getDisplayText ();
		return result;
	};
	EXPECT_EQ (texts (), (std::map<int32_t, std::string> {{1, "0.00 dB"}, {2, "50 %"}, {3, "20.0 ms"},
	                                                      {4, "0.35 s"}, {5, "100 %"}, {6, "5000 Hz"}}));

	// a state loaded by the host moves every control
	PlugParamBlock block;
	block.bypass = true;
	block.levelNorm = block.mixNorm = block.predelayNorm = block.rvbTimeNorm = block.diffusionNorm =
	    block.lpCutNorm = 0.;
	Steinberg::MemoryStream stream;
	ASSERT_EQ (writePlugState (block, &stream), kResultOk);
	stream.seek (0, Steinberg::IBStream::kIBSeekSet, nullptr);
	ASSERT_EQ (controller->setComponentState (&stream), kResultOk);
	EXPECT_EQ (texts (), (std::map<int32_t, std::string> {{1, "-36.00 dB"}, {2, "0 %"}, {3, "1.0 ms"},
	                                                      {4, "0.20 s"}, {5, "0 %"}, {6, "500 Hz"}}));
	for (auto bypassSwitch : viewsOfType<CTextButton> (*editor))
		if (bypassSwitch->getTag () == kBypassId)
			EXPECT_FLOAT_EQ (bypassSwitch->getValue (), 1.f);
	EXPECT_TRUE (handler.calls.empty ()) << "following the host is no edit";
}

TEST_F (PlugEditorTest, UserEditsReachTheHost)
{
	auto editor = createEditor ();
	ASSERT_TRUE (editor->open ());
	CPoint press = layout.control ("CKnob", "Mix").getCenter ();
	editor->getFrame ()->onMouseDown (press, kLButton);
	CPoint up40 (press.x, press.y - 40);
	editor->getFrame ()->onMouseMoved (up40, kLButton);
	editor->getFrame ()->onMouseUp (up40, kLButton);
	click (*editor, layout.control ("CTextButton", "Bypass").getCenter ());
	EXPECT_EQ (handler.calls, (std::vector<std::string> {"begin 2", "perform 2 0.70", "end 2",
	                                                     "begin 0", "perform 0 1.00", "end 0"}));
	EXPECT_NEAR (controller->getParamNormalized (kMixId), 0.7, 1e-6);
	EXPECT_EQ (controller->getParamNormalized (kBypassId), 1.);
}

TEST_F (PlugEditorTest, DoubleClickSendsExactlyTheProcessorsDefault)
{
	auto editor = createEditor ();
	ASSERT_TRUE (editor->open ());
	for (const PlugParamDefinition& definition : kPlugParams)
	{
		if (definition.mapping == PlugParamMapping::bypassSwitch)
			continue;
		SCOPED_TRACE (definition.tag);
		controller->setParamNormalized (definition.tag, 0.2);
		editor->syncControls ();
		handler.calls.clear ();
		std::string tagName;  // the title without spaces
		for (const Steinberg::char16* c = definition.title; *c; ++c)
			if (*c != u' ')
				tagName.push_back (static_cast<char> (*c));
		CPoint knob = layout.control ("CKnob", tagName).getCenter ();
		editor->getFrame ()->onMouseDown (knob, kLButton | kDoubleClick);
		editor->getFrame ()->onMouseUp (knob, kLButton);
		EXPECT_EQ (handler.calls.size (), 3u);
		// The value the host was sent is the one the controller took.
		EXPECT_EQ (controller->getParamNormalized (definition.tag), definition.defaultNormalized);
	}
}

class UnreadableDescriptionTest : public PlugEditorTest,
                                  public ::testing::WithParamInterface<const char*>
{
};

TEST_P (UnreadableDescriptionTest, EditorFailsToOpenWithoutACrash)
{
	FixtureFolder resources;
	copyResources (resources);
	const std::string damage = GetParam ();
	if (damage == "missing")
		std::filesystem::remove (resources.file ("plug.uidesc"));
	else if (damage == "truncated")
		std::filesystem::resize_file (resources.file ("plug.uidesc"), 600);
	else if (damage == "hugeTemplate")
	{
		std::ifstream in (resources.file ("plug.uidesc"));
		std::string text ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char> ());
		// the editor's template, a view of 640 by 1e130 pixels
		const auto size = text.find ("size=\"", text.find ("<template"));
		ASSERT_NE (size, std::string::npos);
		text.replace (size, text.find ('"', size + 6) + 1 - size, "size=\"640, 1e130\"");
		resources.writeText ("plug.uidesc", text);
	}
	else
		resources.writeText ("about.png", "not a picture");
	setResourceFolder (resources.path ());

	auto editor = createEditor ();
	ASSERT_NE (editor, nullptr);
	EXPECT_EQ (editor->attached (reinterpret_cast<void*> (0x1234), Steinberg::kPlatformTypeX11EmbedWindowID),
	           kResultFalse);
	EXPECT_FALSE (editor->isOpen ());
	EXPECT_FALSE (editor->open ()) << "not even without a window";
	EXPECT_TRUE (controller->aboutControllers.empty ());
}

INSTANTIATE_TEST_SUITE_P (Damage, UnreadableDescriptionTest,
                          ::testing::Values ("missing", "truncated", "brokenImage", "hugeTemplate"));

} // namespace
} // namespace VeluneTest
