// A right click on a bound control: the host's menu for its parameter with the editor's items,
// or the editor's own menu where the host has none; and the value readout of a knob.
#include "support/editorfixture.h"

#include "base/source/fobject.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"
#include "vstgui/lib/genericoptionmenu.h"

#include <memory>

namespace VeluneTest {
namespace {

using namespace VSTGUI;
using namespace Steinberg;
using namespace Steinberg::Vst;

std::string toAscii (const String128 text)
{
	char ascii[128] {};
	UString (const_cast<char16*> (text), 128).toAscii (ascii, 128);
	return ascii;
}

/** A host menu that keeps what it is given and where it popped up. */
class HostMenu : public FObject, public IContextMenu
{
public:
	struct Entry
	{
		std::string name;
		int32 flags;
		IPtr<IContextMenuTarget> target;
	};
	std::vector<Entry> entries {{"Automation", 0, nullptr}};
	std::vector<std::pair<UCoord, UCoord>> popups;

	int32 PLUGIN_API getItemCount () override { return static_cast<int32> (entries.size ()); }
	tresult PLUGIN_API getItem (int32, Item&, IContextMenuTarget**) override { return kNotImplemented; }
	tresult PLUGIN_API addItem (const Item& item, IContextMenuTarget* target) override
	{
		entries.push_back ({toAscii (item.name), item.flags, target});
		return kResultOk;
	}
	tresult PLUGIN_API removeItem (const Item&, IContextMenuTarget*) override { return kNotImplemented; }
	tresult PLUGIN_API popup (UCoord x, UCoord y) override
	{
		popups.emplace_back (x, y);
		return kResultOk;
	}

	OBJ_METHODS (HostMenu, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IContextMenu)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

/** A recording handler whose host offers parameter menus (IComponentHandler3). */
class MenuHandler : public RecordingHandler, public IComponentHandler3
{
public:
	IPtr<HostMenu> menu = owned (new HostMenu);
	std::vector<ParamID> askedFor;
	IPlugView* askedBy {nullptr};

	IContextMenu* PLUGIN_API createContextMenu (IPlugView* view, const ParamID* id) override
	{
		askedBy = view;
		askedFor.push_back (id ? *id : ~0u);
		menu->addRef ();
		return menu;
	}
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		QUERY_INTERFACE (iid, obj, IComponentHandler3::iid, IComponentHandler3)
		return RecordingHandler::queryInterface (iid, obj);
	}
	uint32 PLUGIN_API addRef () override { return 1; }
	uint32 PLUGIN_API release () override { return 1; }
};

constexpr CPoint kGainKnob {40., 40.};
constexpr CPoint kGainDisplay {50., 90.};
constexpr CPoint kSwitch {120., 20.};
constexpr CPoint kUnboundKnob {170., 30.};
constexpr CPoint kBackground {200., 80.};

class ParameterMenuTest : public EditorTest
{
protected:
	ParameterMenuTest () { writeDescription (); }

	IPtr<VST3Editor> openEditor ()
	{
		auto editor = makeEditor ();
		editor->setAllowedZoomFactors ({1., 2.});
		EXPECT_TRUE (editor->open ());
		return editor;
	}
	static GenericOptionMenu* ownMenu (VST3Editor& editor)
	{
		return dynamic_cast<GenericOptionMenu*> (editor.getFrame ()->getModalView ());
	}
	static void rightClick (VST3Editor& editor, CPoint where)
	{
		editor.getFrame ()->onMouseDown (where, kRButton);
		editor.getFrame ()->onMouseUp (where, kRButton);
	}
};

TEST_F (ParameterMenuTest, TheHostsMenuForTheParameterGetsTheEditorsItems)
{
	MenuHandler host;
	controller->setComponentHandler (&host);
	auto editor = openEditor ();
	controller->setParamNormalized (TestController::kGainId, 0.2);
	editor->setZoomFactor (2.);

	struct Case
	{
		CPoint where;
		ParamID expected;
	};
	for (const Case& c : {Case {kGainKnob, TestController::kGainId},
	                      Case {kGainDisplay, TestController::kGainId},
	                      Case {kSwitch, TestController::kSwitchId}})
	{
		host.askedFor.clear ();
		host.menu->entries.resize (1);
		rightClick (*editor, c.where);
		EXPECT_EQ (host.askedFor, std::vector<ParamID> {c.expected});
		EXPECT_EQ (ownMenu (*editor), nullptr) << "the host's menu only";
	}
	EXPECT_EQ (host.askedBy, static_cast<IPlugView*> (editor.get ()));
	// popped up at the click in the view's pixels (zoom 2)
	ASSERT_FALSE (host.menu->popups.empty ());
	EXPECT_EQ (host.menu->popups.back (), (std::pair<UCoord, UCoord> {240, 40}));

	// the host's items first, then a separator and the editor's; the switch has no value to type
	ASSERT_EQ (host.menu->entries.size (), 3u);
	EXPECT_EQ (host.menu->entries[0].name, "Automation");
	EXPECT_TRUE (host.menu->entries[1].flags & IContextMenuItem::kIsSeparator);
	EXPECT_EQ (host.menu->entries[2].name, "Reset to default");

	host.menu->entries.resize (1);
	rightClick (*editor, kGainKnob);
	ASSERT_EQ (host.menu->entries.size (), 4u);
	EXPECT_EQ (host.menu->entries[2].name, "Enter value...");
	EXPECT_EQ (host.menu->entries[3].name, "Reset to default");

	// picking "Reset to default" from the host's menu: one edit to the default (0 dB)
	host.calls.clear ();
	ASSERT_TRUE (host.menu->entries[3].target);
	host.menu->entries[3].target->executeMenuItem (0);
	EXPECT_EQ (host.calls, (std::vector<std::string> {"begin 1", "perform 1 0.75", "end 1"}));
	// "Enter value...": the field opens on the knob's value; a right click elsewhere closes it
	host.menu->entries[2].target->executeMenuItem (0);
	EXPECT_NE (editor->getFrame ()->getFocusView (), nullptr);
	rightClick (*editor, kSwitch);
	EXPECT_EQ (editor->getFrame ()->getFocusView (), nullptr);

	// the background keeps the size menu, unbound controls their own click
	host.askedFor.clear ();
	rightClick (*editor, kUnboundKnob);
	rightClick (*editor, kBackground);
	EXPECT_TRUE (host.askedFor.empty ());
	ASSERT_NE (ownMenu (*editor), nullptr);
	EXPECT_EQ (ownMenu (*editor)->getItem (0).getTitle (), "100 %");
}

TEST_F (ParameterMenuTest, WithoutAHostMenuTheEditorShowsItsOwn)
{
	auto editor = openEditor ();
	controller->setParamNormalized (TestController::kGainId, 0.2);
	rightClick (*editor, kGainKnob);
	GenericOptionMenu* menu = ownMenu (*editor);
	ASSERT_NE (menu, nullptr);
	ASSERT_EQ (menu->getItem (menu->getNbItems () - 1).getTitle (), "Reset to default");

	handler.calls.clear ();
	const CPoint item = menu->getItemRect (menu->getNbItems () - 1).getCenter ();
	editor->getFrame ()->onMouseDown (const_cast<CPoint&> (item), kLButton);
	editor->getFrame ()->onMouseUp (const_cast<CPoint&> (item), kLButton);
	EXPECT_EQ (ownMenu (*editor), nullptr);
	EXPECT_EQ (handler.calls, (std::vector<std::string> {"begin 1", "perform 1 0.75", "end 1"}));
}

TEST_F (ParameterMenuTest, AKnobShowsItsNameAndValueAfterRestingOnItAndWhileTurned)
{
	using Clock = ParameterReadout::Clock;
	auto editor = openEditor ();
	ParameterReadout& readout = editor->getReadout ();
	CFrame& frame = *editor->getFrame ();
	controller->setParamNormalized (TestController::kGainId, 0.75);

	CPoint where = kGainKnob;
	frame.onMouseMoved (where, 0);
	const auto start = Clock::now ();
	readout.update (start);
	EXPECT_FALSE (readout.isShown ()) << "not at once";
	readout.update (start + ParameterReadout::kHoverDelay + std::chrono::milliseconds (50));
	ASSERT_TRUE (readout.isShown ());
	EXPECT_EQ (readout.getText ().getString (), "Gain: 0.0 dB");

	// away from the knob, and out of the window: gone
	where = kBackground;
	frame.onMouseMoved (where, 0);
	readout.update (Clock::now () + std::chrono::seconds (5));
	EXPECT_FALSE (readout.isShown ());
	where = kGainKnob;
	frame.onMouseMoved (where, 0);
	frame.onMouseExited ();
	readout.update (Clock::now () + std::chrono::seconds (5));
	EXPECT_FALSE (readout.isShown ());

	// turning: shown at once, following the value
	where = kGainKnob;
	frame.onMouseDown (where, kLButton);
	readout.update (Clock::now ());
	ASSERT_TRUE (readout.isShown ());
	const std::string before = readout.getText ().getString ();
	CPoint dragged (kGainKnob.x, kGainKnob.y - 30.);
	frame.onMouseMoved (dragged, kLButton);
	readout.update (Clock::now ());
	EXPECT_NE (readout.getText ().getString (), before);
	frame.onMouseUp (dragged, kLButton);

	// a menu hides it
	rightClick (*editor, kBackground);
	readout.update (Clock::now () + std::chrono::seconds (5));
	EXPECT_FALSE (readout.isShown ());
}

} // namespace
} // namespace VeluneTest
