// Keys in the plug-in's editor: a value typed in place of a value display (Enter, Escape,
// Tab, refused text, a click elsewhere, the editor closing), a text field for other texts,
// and the knob under the mouse pointer stepped by the arrow keys. First without a window,
// with the keys a host forwards; then in a real X server with XTest keys, as a user types.
#include "plugeditortest.h"

#include "plugparams.h"
#include "support/x11testhost.h"
#include "vstgui/lib/controls/ctextedit.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>
#include <memory>

namespace VeluneTest {
namespace {

using namespace VSTGUI;
using namespace Steinberg::Vst;
using Steinberg::kResultFalse;
using Steinberg::kResultTrue;
using Calls = std::vector<std::string>;

// VST 3 virtual key codes and modifiers as hosts send them (the SDK's keycodes.h).
constexpr Steinberg::int16 kVstKeyTab = 2;
constexpr Steinberg::int16 kVstKeyReturn = 4;
constexpr Steinberg::int16 kVstKeyEscape = 6;
constexpr Steinberg::int16 kVstKeyUp = 12;
constexpr Steinberg::int16 kVstKeyDown = 14;
constexpr Steinberg::int16 kVstKeyPageUp = 15;
constexpr Steinberg::int16 kVstKeyPageDown = 16;
constexpr Steinberg::int16 kVstShift = 1;

/** The open text field of `editor`, or null. */
CTextEdit* fieldOf (VST3Editor& editor)
{
	auto fields = viewsOfType<CTextEdit> (editor);
	return fields.empty () ? nullptr : fields.front ();
}

class ValueEntryTest : public PlugEditorTest
{
protected:
	ValueEntryTest () : editor (createEditor ()) { EXPECT_TRUE (editor->open ()); }

	CTextEdit* field () { return fieldOf (*editor); }
	Steinberg::tresult hostKey (Steinberg::int16 keyCode, Steinberg::int16 modifiers = 0)
	{
		return editor->onKeyDown (0, keyCode, modifiers);
	}
	void hostTypes (const std::string& text)
	{
		for (char c : text)
			EXPECT_EQ (editor->onKeyDown (static_cast<Steinberg::char16> (c), 0, 0), kResultTrue);
	}
	CRect display (const char* tagName) { return layout.control ("CParamDisplay", tagName); }

	Steinberg::IPtr<VST3Editor> editor;
};

TEST_F (ValueEntryTest, AClickOnAValueOpensItsTextAndHostKeysTypeANewValue)
{
	click (*editor, display ("Mix").getCenter ());
	ASSERT_NE (field (), nullptr);
	EXPECT_EQ (field ()->getViewSize (), display ("Mix")) << "in place of the value";
	EXPECT_EQ (field ()->getText (), "50");
	EXPECT_EQ (field ()->getModel ().getSelectionStart (), 0u);
	EXPECT_EQ (field ()->getModel ().getSelectionEnd (), 2u) << "all selected";
	EXPECT_EQ (editor->getFrame ()->getFocusView (), field ());

	hostTypes ("70");
	EXPECT_TRUE (handler.calls.empty ()) << "nothing before Enter";
	EXPECT_EQ (hostKey (kVstKeyReturn), kResultTrue);
	EXPECT_EQ (handler.calls, (Calls {"begin 2", "perform 2 0.70", "end 2"}));
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kMixId), 0.7);
	EXPECT_EQ (field (), nullptr);
	EXPECT_EQ (editor->getFrame ()->getFocusView (), nullptr);
	EXPECT_EQ (hostKey (kVstKeyReturn), kResultFalse) << "no field, no view under the pointer";
}

TEST_F (ValueEntryTest, RefusedTextStaysInTheErrorLookUntilEditedAndEscapeCancels)
{
	ASSERT_TRUE (editor->openValueEntry (kMixId));
	hostTypes ("abc");
	EXPECT_EQ (hostKey (kVstKeyReturn), kResultTrue);
	ASSERT_NE (field (), nullptr) << "still open";
	EXPECT_TRUE (field ()->hasErrorLook ());
	hostKey (kVstKeyReturn);
	EXPECT_TRUE (field ()->hasErrorLook ()) << "refused again";
	hostTypes ("x");
	EXPECT_FALSE (field ()->hasErrorLook ()) << "the next edit ends it";
	EXPECT_EQ (hostKey (kVstKeyEscape), kResultTrue);
	EXPECT_EQ (field (), nullptr);
	EXPECT_TRUE (handler.calls.empty ());
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kMixId), 0.5);
	EXPECT_FALSE (editor->openValueEntry (kBypassId)) << "the switch has no value display";
}

TEST_F (ValueEntryTest, TabGoesThroughTheValuesInTagOrderAroundAndCommitsOnTheWay)
{
	ASSERT_TRUE (editor->openValueEntry (kMixId));
	for (const char* next : {"Predelay", "RvbTime", "Diffusion", "LPCut", "Level", "Mix"})
	{
		EXPECT_EQ (hostKey (kVstKeyTab), kResultTrue);
		ASSERT_NE (field (), nullptr);
		EXPECT_EQ (field ()->getViewSize (), display (next)) << next;
	}
	EXPECT_TRUE (handler.calls.empty ()) << "values left as they were are no edits";
	hostKey (kVstKeyTab, kVstShift);
	hostKey (kVstKeyTab, kVstShift);
	ASSERT_NE (field (), nullptr);
	EXPECT_EQ (field ()->getViewSize (), display ("LPCut")) << "Shift+Tab back around";

	hostTypes ("1000");
	hostKey (kVstKeyTab);
	EXPECT_EQ (handler.calls, (Calls {"begin 6", "perform 6 0.20", "end 6"}));
	EXPECT_EQ (field ()->getViewSize (), display ("Level"));
	hostTypes ("abc");
	hostKey (kVstKeyTab);
	EXPECT_EQ (field ()->getViewSize (), display ("Level")) << "a refused text stays";
	EXPECT_TRUE (field ()->hasErrorLook ());
}

TEST_F (ValueEntryTest, AClickElsewhereOrTheEditorClosingCancelsWithoutAnEdit)
{
	click (*editor, display ("Mix").getCenter ());
	hostTypes ("7");
	click (*editor, display ("Level").getCenter ());
	ASSERT_NE (field (), nullptr);
	EXPECT_EQ (field ()->getViewSize (), display ("Level")) << "another value opens instead";
	EXPECT_EQ (viewsOfType<CTextEdit> (*editor).size (), 1u);
	click (*editor, field ()->getViewSize ().getCenter ());
	EXPECT_NE (field (), nullptr) << "a click inside places the caret";
	click (*editor, CPoint (20., 300.));
	EXPECT_EQ (field (), nullptr) << "the background";

	int cancelled = 0;
	ASSERT_TRUE (editor->openTextEntry (CRect (100., 300., 300., 320.), "Preset", [] (const std::string&) { return true; },
	                                    [&] { ++cancelled; }));
	hostTypes ("7");
	editor->close ();
	EXPECT_EQ (cancelled, 1);
	EXPECT_TRUE (handler.calls.empty ());
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kMixId), 0.5);
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kLevelId), 0.75);
}

TEST_F (ValueEntryTest, ATextEntryOffersItsTextToItsOwner)
{
	std::vector<std::string> offered;
	int cancelled = 0;
	const CRect place (100., 300., 300., 322.);
	ASSERT_TRUE (editor->openTextEntry (
	    place, "Preset 1",
	    [&] (const std::string& text) {
		    offered.push_back (text);
		    return text != "Preset 1";
	    },
	    [&] { ++cancelled; }));
	ASSERT_NE (field (), nullptr);
	EXPECT_EQ (field ()->getViewSize (), place);
	hostKey (kVstKeyReturn);
	ASSERT_NE (field (), nullptr);
	EXPECT_TRUE (field ()->hasErrorLook ());
	hostTypes ("Hall");
	hostKey (kVstKeyReturn);
	EXPECT_EQ (offered, (Calls {"Preset 1", "Hall"}));
	EXPECT_EQ (field (), nullptr);
	EXPECT_EQ (cancelled, 0);

	ASSERT_TRUE (editor->openTextEntry (place, "", [&] (const std::string&) { return true; }, [&] { ++cancelled; }));
	hostKey (kVstKeyEscape);
	EXPECT_EQ (cancelled, 1);
	EXPECT_EQ (offered.size (), 2u);
	EXPECT_TRUE (handler.calls.empty ());
}

struct KnobKeyCase
{
	Steinberg::int16 keyCode;
	Steinberg::int16 modifiers;
	double from;
	double to;
};

TEST_F (ValueEntryTest, KeysStepTheKnobUnderThePointerOneEditAPress)
{
	const CPoint mixKnob = layout.control ("CKnob", "Mix").getCenter ();
	CPoint where = mixKnob;
	editor->getFrame ()->onMouseMoved (where, 0);
	const KnobKeyCase cases[] = {
	    {kVstKeyUp, 0, 0.5, 0.51},          {kVstKeyDown, 0, 0.5, 0.49},
	    {kVstKeyUp, kVstShift, 0.5, 0.501}, {kVstKeyDown, kVstShift, 0.5, 0.499},
	    {kVstKeyPageUp, 0, 0.5, 0.6},       {kVstKeyPageDown, 0, 0.5, 0.4},
	    {kVstKeyPageUp, 0, 0.95, 1.},       {kVstKeyPageDown, 0, 0.05, 0.},
	};
	for (const KnobKeyCase& step : cases)
	{
		SCOPED_TRACE (std::to_string (step.keyCode) + " from " + std::to_string (step.from));
		controller->setParamNormalized (kMixId, step.from);
		editor->syncControls ();
		handler.calls.clear ();
		EXPECT_EQ (hostKey (step.keyCode, step.modifiers), kResultTrue);
		ASSERT_EQ (handler.calls.size (), 3u);
		EXPECT_EQ (handler.calls.front (), "begin 2");
		EXPECT_EQ (handler.calls.back (), "end 2");
		EXPECT_NEAR (controller->getParamNormalized (kMixId), step.to, 1e-6);
	}

	handler.calls.clear ();
	controller->setParamNormalized (kMixId, 1.);
	editor->syncControls ();
	EXPECT_EQ (hostKey (kVstKeyUp), kResultTrue);
	EXPECT_TRUE (handler.calls.empty ()) << "at the end of the range: no edit";

	// while a field is open the keys are its own
	ASSERT_TRUE (editor->openValueEntry (kLevelId));
	EXPECT_EQ (hostKey (kVstKeyDown), kResultTrue);
	EXPECT_TRUE (handler.calls.empty ());
	hostKey (kVstKeyEscape);

	// not on the Bypass switch, nor with the pointer gone
	where = layout.control ("CTextButton", "Bypass").getCenter ();
	editor->getFrame ()->onMouseMoved (where, 0);
	EXPECT_EQ (hostKey (kVstKeyUp), kResultFalse);
	where = mixKnob;
	editor->getFrame ()->onMouseMoved (where, 0);
	editor->getFrame ()->onMouseExited ();
	EXPECT_EQ (hostKey (kVstKeyUp), kResultFalse);
	EXPECT_TRUE (handler.calls.empty ());
}

/** The editor in an X server, typed at through XTest. */
class X11ValueEntryTest : public PlugEditorTest
{
protected:
	void SetUp () override
	{
		ASSERT_TRUE (xvfb.isRunning ()) << "Xvfb could not be started (package xvfb)";
		host = std::make_unique<X11TestHost> (static_cast<int> (layout.editorSize ().x),
		                                      static_cast<int> (layout.editorSize ().y));
		editor = createEditor ();
		editor->setFrame (host.get ());
		ASSERT_EQ (editor->attached (host->parentHandle (), Steinberg::kPlatformTypeX11EmbedWindowID),
		           Steinberg::kResultOk);
		ASSERT_EQ (host->children ().size (), 1u);
		window = host->children ().front ();
		host->map (window);
		ASSERT_TRUE (host->runUntil ([&] { return host->picture (window).pixels.size () > 1000; }));
	}
	void TearDown () override
	{
		if (editor && editor->isAttached ())
			editor->removed ();
		editor = nullptr;
		host.reset ();
	}

	void click (const CRect& area)
	{
		host->click (window, static_cast<int> (area.getCenter ().x), static_cast<int> (area.getCenter ().y));
	}
	CTextEdit* field () { return fieldOf (*editor); }
	/** Opens the field of the value display `tagName` with a click; whether it opened. */
	bool openField (const char* tagName)
	{
		click (layout.control ("CParamDisplay", tagName));
		return host->runUntil ([&] { return field () && host->inputFocus () == window; });
	}
	bool runUntilClosed ()
	{
		return host->runUntil ([&] { return !field () && host->inputFocus () != window; });
	}
	/** Pixels of `area` in the error look's frame colour. */
	int errorPixels (const CRect& area)
	{
		int count = 0;
		for (uint32_t pixel : host->captureArea (window, static_cast<int> (area.left), static_cast<int> (area.top),
		                                         static_cast<int> (area.right), static_cast<int> (area.bottom)))
			count += pixel == 0xf04840u;
		return count;
	}

	XvfbServer xvfb;
	std::unique_ptr<X11TestHost> host;
	Steinberg::IPtr<VST3Editor> editor;
	xcb_window_t window {0};
};

TEST_F (X11ValueEntryTest, TypedKeysSetTheValueAndTheFocusReturnsToTheHost)
{
	const xcb_window_t focusBefore = host->inputFocus ();
	ASSERT_NE (focusBefore, window);
	ASSERT_TRUE (openField ("Mix")) << "the field takes the keyboard";

	host->typeText ("70");
	host->tapKey (XKB_KEY_Return);
	EXPECT_TRUE (host->runUntil ([&] { return handler.calls.size () >= 3; }));
	EXPECT_EQ (handler.calls, (Calls {"begin 2", "perform 2 0.70", "end 2"}));
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kMixId), 0.7);
	EXPECT_TRUE (runUntilClosed ());
	EXPECT_EQ (host->inputFocus (), focusBefore) << "given back";

	// Escape: nothing
	handler.calls.clear ();
	ASSERT_TRUE (openField ("Mix"));
	host->typeText ("1");
	host->tapKey (XKB_KEY_Escape);
	EXPECT_TRUE (runUntilClosed ());

	// refused: the field stays, drawn red
	ASSERT_TRUE (openField ("Mix"));
	host->typeText ("abc");
	host->tapKey (XKB_KEY_Return);
	const CRect mixDisplay = layout.control ("CParamDisplay", "Mix");
	EXPECT_TRUE (host->runUntil ([&] { return errorPixels (mixDisplay) > 20; })) << "the error look";
	ASSERT_NE (field (), nullptr);
	EXPECT_EQ (field ()->getText (), "abc");
	EXPECT_EQ (host->inputFocus (), window);

	host->tapKey (XKB_KEY_Escape);
	EXPECT_TRUE (runUntilClosed ());

	// Tab on to Predelay; Shift+Tab back
	ASSERT_TRUE (openField ("Mix"));
	host->tapKey (XKB_KEY_Tab);
	EXPECT_TRUE (host->runUntil (
	    [&] { return field () && field ()->getViewSize () == layout.control ("CParamDisplay", "Predelay"); }));
	host->tapKey (XKB_KEY_Tab, true);
	EXPECT_TRUE (host->runUntil ([&] { return field () && field ()->getViewSize () == mixDisplay; }));
	host->tapKey (XKB_KEY_Escape);
	EXPECT_TRUE (runUntilClosed ());
	EXPECT_TRUE (handler.calls.empty ());
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kMixId), 0.7);
}

TEST_F (X11ValueEntryTest, ArrowKeysStepTheKnobUnderThePointerAndOtherKeysGoToTheHost)
{
	// the window asks for keys only while the pointer lies on a knob (or a field is open)
	auto takesKeys = [&] {
		auto reply = xcb_get_window_attributes_reply (
		    host->getConnection (), xcb_get_window_attributes (host->getConnection (), window), nullptr);
		const bool keys = reply && (reply->all_event_masks & XCB_EVENT_MASK_KEY_PRESS);
		std::free (reply);
		return keys;
	};
	host->moveTo (window, 300, 430);
	EXPECT_TRUE (host->runUntil ([&] { return !takesKeys (); })) << "the background leaves them to the host";
	const CPoint mixKnob = layout.control ("CKnob", "Mix").getCenter ();
	host->moveTo (window, static_cast<int> (mixKnob.x), static_cast<int> (mixKnob.y));
	ASSERT_TRUE (host->runUntil (takesKeys));
	host->tapKey (XKB_KEY_Up);
	EXPECT_TRUE (host->runUntil ([&] { return handler.calls.size () >= 3; }));
	EXPECT_EQ (handler.calls, (Calls {"begin 2", "perform 2 0.51", "end 2"}));
	EXPECT_NEAR (controller->getParamNormalized (kMixId), 0.51, 1e-6);

	// a key the editor has no use for reaches the host's window, for its shortcuts
	auto connection = host->getConnection ();
	const uint32_t keys = XCB_EVENT_MASK_KEY_PRESS;
	xcb_change_window_attributes (connection, host->getParent (), XCB_CW_EVENT_MASK, &keys);
	host->typeText ("x");
	bool hostGotKey = false;
	EXPECT_TRUE (host->runUntil ([&] {
		while (auto event = xcb_poll_for_event (connection))
		{
			hostGotKey = hostGotKey || (event->response_type & 0x7f) == XCB_KEY_PRESS;
			std::free (event);
		}
		return hostGotKey;
	}));
	EXPECT_EQ (handler.calls.size (), 3u);
}

} // namespace
} // namespace VeluneTest
