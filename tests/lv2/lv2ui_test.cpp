// The LV2 UI module in a small LV2 UI host of ours, in a real X server (Xvfb):
// embedded in the host's window, driven by the host's idle calls, knob drags
// written to the control ports, port events moving the controls, the about
// panel naming the format, closed and opened again.
#include "editorlayout.h"
#include "hostorders.h"
#include "lv2ports.h"
#include "lv2testhost.h"
#include "scopedenvironment.h"
#include "support/editorfixture.h"
#include "support/fixturefolder.h"
#include "support/x11testhost.h"

#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/pixelimage.h"
#include "vstgui/lib/vstguiinit.h"

#include <gtest/gtest.h>

#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <thread>

namespace velune {
namespace testing {
namespace {

using VeluneTest::EditorLayout;
using VeluneTest::X11TestHost;
using VeluneTest::XvfbServer;
using VSTGUI::CPoint;
using VSTGUI::CRect;
using namespace Steinberg::Vst;

// Each test gets its own Xvfb server, a fresh configuration folder and the UI module loaded from
// the bundle. The static callbacks writePort, resizeUi and touchPort append to writes, resizes and
// touches, so a test checks what the UI asked of its host. Members are built in declaration order,
// so configHome exists before XDG_CONFIG_HOME points at it.
class Lv2Ui : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// The X11TestHost is created only after the server is known to run.
		ASSERT_TRUE (xvfb.isRunning ()) << "Xvfb could not be started (package xvfb)";
		host = std::make_unique<X11TestHost> ();
		ASSERT_TRUE (library.isLoaded ()) << library.loadError ();
		auto entry = reinterpret_cast<LV2UI_DescriptorFunction> (library.symbol ("lv2ui_descriptor"));
		ASSERT_NE (entry, nullptr);
		// Index 0 must be the embedded X11 UI, which the URI check confirms. The GTK descriptor is
		// searched for separately.
		descriptor = entry (0);
		ASSERT_NE (descriptor, nullptr);
		EXPECT_STREQ (descriptor->URI, "urn:olvana-soft:olvana-velune#ui");
		// The tests drive the UI's work only through idleInterface->idle, so a UI without this
		// interface cannot be exercised.
		idleInterface = static_cast<const LV2UI_Idle_Interface*> (
		    descriptor->extension_data (LV2_UI__idleInterface));
		ASSERT_NE (idleInterface, nullptr);

		// features already points at these three members, so filling them here is enough. The
		// resize and touch structs carry this fixture as their handle, which the static callbacks
		// cast back.
		parentFeature = {LV2_UI__parent, host->parentHandle ()};
		resizeFeature = {LV2_UI__resize, &resize};
		touchFeature = {LV2_UI__touch, &touch};
	}
	// The host is reset here, before implicit destruction, in which library, declared after host,
	// would be unloaded first.
	void TearDown () override { host.reset (); }

	LV2UI_Handle open (LV2UI_Widget& widget)
	{
		// The bundle path needs its trailing slash. widget receives the UI's X window, and the
		// controller is this fixture, so writePort can record into it.
		return descriptor->instantiate (descriptor, "urn:olvana-soft:olvana-velune",
		                                VELUNE_LV2_BUNDLE_DIR "/", writePort, this, &widget, features);
	}
	/** The host's idle calls, every 5 ms for about `milliseconds`; a size the host granted
	    for later goes to its window between them. */
	void idleFor (LV2UI_Handle ui, int milliseconds)
	{
		// Each turn expects idle to return 0, meaning the UI stays open. A size granted for later
		// reaches the parent window only after that turn's idle call, the way a host that resizes
		// asynchronously behaves. The pending size is cleared in every case.
		const auto end = std::chrono::steady_clock::now () + std::chrono::milliseconds (milliseconds);
		while (std::chrono::steady_clock::now () < end)
		{
			EXPECT_EQ (idleInterface->idle (ui), 0);
			if (grantedForLater)
				host->resizeParent (grantedForLater->first, grantedForLater->second);
			grantedForLater.reset ();
			std::this_thread::sleep_for (std::chrono::milliseconds (5));
		}
	}
	/** The host's idle calls until `done` holds; whether it does. */
	bool idleUntil (LV2UI_Handle ui, const std::function<bool ()>& done)
	{
		// Between checks of done, the UI gets 5 ms of idle calls, so it keeps drawing and handling
		// events while the test waits.
		return pollUntil (done, [&] { idleFor (ui, 5); });
	}
	bool drawn (xcb_window_t window)
	{
		int width = 0, height = 0;
		auto pixels = host->capture (window, width, height);
		// More than 100 distinct pixel values count as drawn; a blank or single-colour window has
		// only a few.
		return std::set<uint32_t> (pixels.begin (), pixels.end ()).size () > 100;
	}
	std::vector<uint32_t> pixelsOf (xcb_window_t window, const CRect& area)
	{
		return host->captureArea (window, static_cast<int> (area.left), static_cast<int> (area.top),
		                          static_cast<int> (area.right), static_cast<int> (area.bottom));
	}

	// ASSERT in a void function only returns from it, so a write with the wrong size or protocol
	// fails the test and is not recorded.
	static void writePort (LV2UI_Controller controller, uint32_t port, uint32_t size,
	                       uint32_t protocol, const void* buffer)
	{
		ASSERT_EQ (size, sizeof (float));
		ASSERT_EQ (protocol, 0u);
		static_cast<Lv2Ui*> (controller)->writes.push_back ({port, *static_cast<const float*> (buffer)});
	}
	/** The test host as an LV2 UI sees it: its loop is the host's idle calls. */
	struct IdlingHost
	{
		Lv2Ui& test;
		LV2UI_Handle ui;

		// Waits go through idleUntil, so the UI keeps getting idle calls while shared checks such
		// as expectWhole wait on this host.
		bool runUntil (const std::function<bool ()>& done) { return test.idleUntil (ui, done); }
		xcb_window_t getParent () const { return test.host->getParent (); }
		Steinberg::ViewRect sizeOf (xcb_window_t window) const { return test.host->sizeOf (window); }
		std::vector<uint32_t> capture (xcb_window_t window, int& width, int& height) const
		{
			return test.host->capture (window, width, height);
		}
		void click (xcb_window_t window, int x, int y) { test.host->click (window, x, y); }
	};

	/** As resizeAnswer says: its window for the UI takes the size at once or on its next
	    turn, or the host refuses. */
	static int resizeUi (LV2UI_Feature_Handle handle, int width, int height)
	{
		auto test = static_cast<Lv2Ui*> (handle);
		// Every request is recorded, refused ones included. A return of 0 grants the size and any
		// other value refuses it.
		test->resizes.push_back ({width, height});
		switch (test->resizeAnswer)
		{
			case UiResizeAnswer::resize: test->host->resizeParent (width, height); return 0;
			// The host answers yes, but its window keeps the old size until idleFor's next turn.
			case UiResizeAnswer::resizeLater: test->grantedForLater = {width, height}; return 0;
			case UiResizeAnswer::refuse: return 1;
		}
		// Reached only for a resizeAnswer outside the three enumerators; it counts as a refusal.
		return 1;
	}
	static void touchPort (LV2UI_Feature_Handle handle, uint32_t port, bool grabbed)
	{
		// A gesture shows up as a (port, true) entry followed by a (port, false) entry.
		static_cast<Lv2Ui*> (handle)->touches.push_back ({port, grabbed});
	}

	struct PortWrite
	{
		uint32_t port;
		float value;
	};
	std::vector<PortWrite> writes;
	std::vector<std::pair<int, int>> resizes;
	enum class UiResizeAnswer
	{
		resize,
		resizeLater,
		refuse,
	};
	UiResizeAnswer resizeAnswer {UiResizeAnswer::resize};
	// At most one size is pending; a second request before the next idle turn replaces the first.
	std::optional<std::pair<int, int>> grantedForLater;
	std::vector<std::pair<uint32_t, bool>> touches;

	// Control rectangles from the bundle's uidesc are in unzoomed editor coordinates; the scaling
	// tests multiply them by the zoom.
	EditorLayout layout {VELUNE_LV2_BUNDLE_DIR "/Resources/plug.uidesc"};
	/** The user's configuration folder, where the editor keeps its settings: a fresh one. */
	VeluneTest::FixtureFolder configHome;
	ScopedEnvironment configHomeVariable {"XDG_CONFIG_HOME", configHome.path ()};
	XvfbServer xvfb;
	std::unique_ptr<X11TestHost> host;
	Lv2Library library {VELUNE_LV2_BUNDLE_DIR "/olvana-velune-ui.so"};
	const LV2UI_Descriptor* descriptor = nullptr;
	const LV2UI_Idle_Interface* idleInterface = nullptr;
	LV2UI_Resize resize {this, resizeUi};
	LV2UI_Touch touch {this, touchPort};
	LV2_Feature parentFeature {};
	LV2_Feature resizeFeature {};
	LV2_Feature touchFeature {};
	// The list ends with null. It points into this fixture, so it stays valid for the fixture's
	// lifetime.
	const LV2_Feature* features[4] = {&parentFeature, &resizeFeature, &touchFeature, nullptr};
};

TEST_F (Lv2Ui, KnobDragsReachThePortsPortEventsMoveTheControlsAndItReopens)
{
	// A second round opens the UI again in the same process and host window, which catches state
	// kept from the first opening.
	for (int round = 0; round < 2; ++round)
	{
		SCOPED_TRACE (round == 0 ? "first opening" : "opened again");
		writes.clear ();
		touches.clear ();
		resizes.clear ();
		LV2UI_Widget widget = nullptr;
		LV2UI_Handle ui = open (widget);
		ASSERT_NE (ui, nullptr);
		// The widget pointer carries the X window id, so it is cast through uintptr_t.
		const auto window = static_cast<xcb_window_t> (reinterpret_cast<uintptr_t> (widget));
		// The UI's window must be the only child of the host's window.
		EXPECT_EQ (host->children (), std::vector<xcb_window_t> {window});
		// the host's window is asked for the editor's size, which it keeps for the next opening
		const auto editorSize = std::make_pair (static_cast<int> (layout.editorSize ().x),
		                                        static_cast<int> (layout.editorSize ().y));
		// Only the first opening asks for a resize. On the second, the parent already has the
		// editor's size, so the UI asks for nothing.
		if (round == 0)
		{
			ASSERT_EQ (resizes.size (), 1u);
			EXPECT_EQ (resizes[0], editorSize);
		}
		else
			EXPECT_TRUE (resizes.empty ()) << "the window has the editor's size already";
		const Steinberg::ViewRect parentSize = host->sizeOf (host->getParent ());
		EXPECT_EQ (std::make_pair (parentSize.getWidth (), parentSize.getHeight ()), editorSize);
		// a host tells the UI every port's value first
		for (const PlugParamDefinition& definition : kPlugParams)
		{
			// The port index is the parameter's tag, and each value is the port default computed
			// for that parameter.
			const float value = lv2::defaultPortValue (definition);
			descriptor->port_event (ui, definition.tag, sizeof (float), 0, &value);
		}
		EXPECT_TRUE (idleUntil (ui, [&] { return drawn (window); })) << "drawn by the UI itself, not blank";
		// A width equal to the layout's width means the editor opened at zoom 1.
		ASSERT_EQ (host->sizeOf (window).getWidth (), layout.editorSize ().x);

		// drag Mix up by a fifth of its range
		const CPoint mixKnob = layout.control ("CKnob", "Mix").getCenter ();
		// The press gets 40 ms of idle before the move, so the UI sees a press and then a drag,
		// not a single jump. A 40 pixel move up is the fifth of the range named above; the scaled
		// case below uses 60 pixels at 150 %.
		host->moveTo (window, static_cast<int> (mixKnob.x), static_cast<int> (mixKnob.y));
		host->pressButton (1);
		idleFor (ui, 40);
		host->moveTo (window, static_cast<int> (mixKnob.x), static_cast<int> (mixKnob.y) - 40);
		idleFor (ui, 40);
		host->releaseButton (1);
		// Exactly one grab and one release of Mix are expected, with no other port touched.
		const std::vector<std::pair<uint32_t, bool>> gesture = {{kMixId, true}, {kMixId, false}};
		EXPECT_TRUE (idleUntil (ui, [&] { return touches.size () >= 2; })) << "the gesture ends";
		EXPECT_EQ (touches, gesture);
		ASSERT_FALSE (writes.empty ());
		// Only the last write is checked, since a drag may write several intermediate values.
		EXPECT_EQ (writes.back ().port, static_cast<uint32_t> (kMixId));
		EXPECT_NEAR (writes.back ().value, 70.f, 1e-3f) << "in percent";

		// the host's port events move the controls: Level, and Bypass through the enabled port
		const auto levelBefore = pixelsOf (window, layout.control ("CParamDisplay", "Level"));
		// The effect of a port event is checked by the Level display's pixels changing, not by any
		// value inside the UI.
		const float quiet = -36.f;
		descriptor->port_event (ui, kLevelId, sizeof (float), 0, &quiet);
		EXPECT_TRUE (idleUntil (
		    ui, [&] { return pixelsOf (window, layout.control ("CParamDisplay", "Level")) != levelBefore; }));
		const CRect bypassSwitch = layout.control ("CTextButton", "Bypass");
		const auto bypassBefore = pixelsOf (window, bypassSwitch);
		const float disabled = 0.f;
		// Sending 0 to the enabled port means bypassed, so the Bypass switch has to repaint.
		descriptor->port_event (ui, lv2::kEnabledPort, sizeof (float), 0, &disabled);
		EXPECT_TRUE (idleUntil (ui, [&] { return pixelsOf (window, bypassSwitch) != bypassBefore; }));

		// clicking the Bypass switch off again writes 1 (processing) to the enabled port
		writes.clear ();
		host->moveTo (window, static_cast<int> (bypassSwitch.getCenter ().x),
		              static_cast<int> (bypassSwitch.getCenter ().y));
		host->pressButton (1);
		host->releaseButton (1);
		EXPECT_TRUE (idleUntil (ui, [&] { return !writes.empty (); }));
		ASSERT_FALSE (writes.empty ());
		EXPECT_EQ (writes.back ().port, lv2::kEnabledPort);
		EXPECT_EQ (writes.back ().value, 1.f);

		// After cleanup the UI can no longer be idled, so the host's own loop waits for its window
		// to go.
		descriptor->cleanup (ui);
		EXPECT_TRUE (host->runUntil ([&] { return host->children ().empty (); })) << "closed cleanly";
	}
}

TEST_F (Lv2Ui, AValueTypedInItsDisplayIsWrittenToThePortInOneTouchedGesture)
{
	LV2UI_Widget widget = nullptr;
	LV2UI_Handle ui = open (widget);
	ASSERT_NE (ui, nullptr);
	const auto window = static_cast<xcb_window_t> (reinterpret_cast<uintptr_t> (widget));
	for (const PlugParamDefinition& definition : kPlugParams)
	{
		const float value = lv2::defaultPortValue (definition);
		descriptor->port_event (ui, definition.tag, sizeof (float), 0, &value);
	}
	ASSERT_TRUE (idleUntil (ui, [&] { return drawn (window); }));

	const CPoint mixValue = layout.control ("CParamDisplay", "Mix").getCenter ();
	// A click on the Mix value display must give the field keyboard focus before anything is
	// typed.
	host->click (window, static_cast<int> (mixValue.x), static_cast<int> (mixValue.y));
	ASSERT_TRUE (idleUntil (ui, [&] { return host->inputFocus () == window; })) << "the field takes the keyboard";
	host->typeText ("70");
	host->tapKey (XKB_KEY_Return);
	EXPECT_TRUE (idleUntil (ui, [&] { return touches.size () >= 2; }));
	EXPECT_EQ (touches, (std::vector<std::pair<uint32_t, bool>> {{kMixId, true}, {kMixId, false}}));
	// Typing "70" and pressing Return produces one write inside one gesture, not one write per
	// keystroke.
	ASSERT_EQ (writes.size (), 1u);
	EXPECT_EQ (writes[0].port, static_cast<uint32_t> (kMixId));
	EXPECT_NEAR (writes[0].value, 70.f, 1e-3f) << "in percent";
	descriptor->cleanup (ui);
}

TEST_F (Lv2Ui, TheHostsScaleFactorAndParentSizeSetTheZoom)
{
	UridMap urids;
	const float doubled = 2.f;
	const LV2_Options_Option scaleOptions[] = {
	    {LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_UI__scaleFactor), sizeof (float), urids.map (LV2_ATOM__Float), &doubled},
	    {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
	const LV2_Feature optionsFeature {LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (scaleOptions)};
	const LV2_Feature* scaledFeatures[] = {&parentFeature, &resizeFeature, &touchFeature,
	                                       urids.mapFeature (), &optionsFeature, nullptr};
	auto windowOf = [] (LV2UI_Widget widget) {
		return static_cast<xcb_window_t> (reinterpret_cast<uintptr_t> (widget));
	};
	// A picture counts as settled when it has the expected size, is not empty, and is identical on
	// two polls in a row, so a frame caught mid-redraw is not compared. The last picture taken is
	// returned.
	auto drawnPicture = [&] (LV2UI_Handle ui, xcb_window_t window, int width, int height) {
		VeluneTest::Picture before;
		EXPECT_TRUE (idleUntil (ui, [&] {
			const VeluneTest::Picture now = host->picture (window);
			const bool settled = now.width == width && now.height == height && !now.pixels.empty () &&
			                     now.pixels == before.pixels;
			before = now;
			return settled;
		}));
		return before;
	};

	// the picture at the host's own scale, for a look at the edges
	LV2UI_Widget widget = nullptr;
	LV2UI_Handle ui = open (widget);
	ASSERT_NE (ui, nullptr);
	// 640 × 492 is the editor's size when no scale factor is given.
	const VeluneTest::Picture unscaled = drawnPicture (ui, windowOf (widget), 640, 492);
	descriptor->cleanup (ui);
	resizes.clear ();

	// This time the options feature gives a scale factor of 2, so the UI must ask for 1280 × 984,
	// twice 640 × 492.
	ui = descriptor->instantiate (descriptor, "urn:olvana-soft:olvana-velune", VELUNE_LV2_BUNDLE_DIR "/",
	                              writePort, this, &widget, scaledFeatures);
	ASSERT_NE (ui, nullptr);
	const xcb_window_t window = windowOf (widget);
	ASSERT_FALSE (resizes.empty ());
	EXPECT_EQ (resizes.back (), std::make_pair (1280, 984));
	const VeluneTest::Picture scaled = drawnPicture (ui, window, 1280, 984);
	// The unscaled picture doubled pixel by pixel is the stretched baseline. At the Bypass switch
	// and the about button, the real 2× picture must have edges more than 1.5 times sharper, which
	// shows the UI redrew at 2× rather than enlarging its pixels.
	const VeluneTest::Picture stretched = VeluneTest::stretchedTwice (unscaled);
	for (const CRect& area : {layout.control ("CTextButton", "Bypass"), layout.aboutButton ()})
	{
		// The unzoomed layout rectangles are doubled to match the 2× picture.
		const CRect doubledArea (area.left * 2, area.top * 2, area.right * 2, area.bottom * 2);
		EXPECT_GT (VeluneTest::edgeSharpness (scaled, doubledArea),
		           1.5 * VeluneTest::edgeSharpness (stretched, doubledArea))
		    << "sharp, not stretched: " << area.left << ", " << area.top;
	}

	// the host gives its window another size: the editor follows it at the zoom that fits
	host->resizeParent (960, 738);
	// 960 × 738 is 1.5 × 640 × 492, so the editor must follow at zoom 1.5.
	drawnPicture (ui, window, 960, 738);
	writes.clear ();
	const CPoint mixKnob = layout.control ("CKnob", "Mix").getCenter ();
	// The knob centre is scaled by 1.5, and the 40 pixel drag of zoom 1 becomes 60 pixels.
	host->moveTo (window, static_cast<int> (mixKnob.x * 1.5), static_cast<int> (mixKnob.y * 1.5));
	host->pressButton (1);
	idleFor (ui, 40);
	host->moveTo (window, static_cast<int> (mixKnob.x * 1.5), static_cast<int> (mixKnob.y * 1.5) - 60);
	idleFor (ui, 40);
	host->releaseButton (1);
	EXPECT_TRUE (idleUntil (ui, [&] { return !writes.empty () && std::abs (writes.back ().value - 70.f) < 1e-3f; }))
	    << "60 pixels at 150 % are a fifth of the range";

	// the scale changes while the UI is open
	auto options = static_cast<const LV2_Options_Interface*> (descriptor->extension_data (LV2_OPTIONS__interface));
	ASSERT_NE (options, nullptr);
	const float single = 1.f;
	const LV2_Options_Option newScale[] = {
	    {LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_UI__scaleFactor), sizeof (float), urids.map (LV2_ATOM__Float), &single},
	    {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
	EXPECT_EQ (options->set (ui, newScale), 0u);
	// At scale 2 the window was 960 of 1280 wide, a 75 % size choice. That choice is kept at scale
	// 1: 640 × 0.75 = 480 and 492 × 0.75 = 369.
	EXPECT_EQ (resizes.back (), std::make_pair (480, 369)) << "the size choice of 75 % at scale 1";
	drawnPicture (ui, window, 480, 369);
	// The query gives size 0 and a null value, and the UI fills both in.
	LV2_Options_Option asked[] = {{LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_UI__scaleFactor), 0, 0, nullptr},
	                              {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
	EXPECT_EQ (options->get (ui, asked), 0u);
	ASSERT_EQ (asked[0].size, sizeof (float));
	EXPECT_EQ (*static_cast<const float*> (asked[0].value), 1.f);
	const LV2_Options_Option unknown[] = {
	    {LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_UI__updateRate), sizeof (float), urids.map (LV2_ATOM__Float), &single},
	    {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
	// updateRate is not an option this UI handles, so it answers with the bad-key error and not
	// success.
	EXPECT_EQ (options->set (ui, unknown), static_cast<uint32_t> (LV2_OPTIONS_ERR_BAD_KEY));
	descriptor->cleanup (ui);
}

TEST_F (Lv2Ui, WholeInTheHostsWindowWhateverTheScaleAndTheHostsAnswer)
{
	struct Order
	{
		const char* what;
		// A scale of 0 leaves the options feature out entirely.
		float scaleAtInstantiation;  // 0: none given
		std::vector<float> scalesWhileShown;
		UiResizeAnswer answer;
		// The expected zoom. A refused resize leaves the 640 × 492 window at zoom 1 whatever the
		// scale; otherwise the last scale given wins, so 2 then 1.5 gives 1.5.
		double zoom;
	};
	const Order orders[] = {
	    {"scale at instantiation", 2.f, {}, UiResizeAnswer::resize, 2.},
	    {"scale after instantiation", 0.f, {2.f}, UiResizeAnswer::resize, 2.},
	    {"scale changed while shown", 2.f, {1.5f}, UiResizeAnswer::resize, 1.5},
	    {"the window sized later, scale at instantiation", 2.f, {}, UiResizeAnswer::resizeLater, 2.},
	    {"the window sized later, scale changed while shown", 0.f, {2.f, 1.5f}, UiResizeAnswer::resizeLater, 1.5},
	    {"refused, scale at instantiation", 2.f, {}, UiResizeAnswer::refuse, 1.},
	    {"refused, scale after instantiation", 0.f, {2.f}, UiResizeAnswer::refuse, 1.},
	};
	UridMap urids;
	for (const Order& order : orders)
	{
		SCOPED_TRACE (order.what);
		// the host's window before the UI asks for a size
		host = std::make_unique<X11TestHost> (640, 492);
		parentFeature = {LV2_UI__parent, host->parentHandle ()};
		resizeAnswer = order.answer;
		// The option stores the address of scale, so the float must outlive every use. Both
		// callers pass elements of order, which live until the loop ends.
		auto scaleOptions = [&] (const float& scale) {
			return std::vector<LV2_Options_Option> {
			    {LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_UI__scaleFactor), sizeof (float), urids.map (LV2_ATOM__Float), &scale},
			    {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
		};
		auto atInstantiation = scaleOptions (order.scaleAtInstantiation);
		const LV2_Feature optionsFeature {LV2_OPTIONS__options, atInstantiation.data ()};
		// With no scale, the options slot is null, which ends the feature list early.
		const LV2_Feature* orderFeatures[] = {&parentFeature, &resizeFeature, &touchFeature, urids.mapFeature (),
		                                      order.scaleAtInstantiation > 0.f ? &optionsFeature : nullptr,
		                                      nullptr};
		LV2UI_Widget widget = nullptr;
		LV2UI_Handle ui = descriptor->instantiate (descriptor, "urn:olvana-soft:olvana-velune",
		                                           VELUNE_LV2_BUNDLE_DIR "/", writePort, this, &widget,
		                                           orderFeatures);
		ASSERT_NE (ui, nullptr);
		auto options = static_cast<const LV2_Options_Interface*> (descriptor->extension_data (LV2_OPTIONS__interface));
		ASSERT_NE (options, nullptr);
		// The scales are set one after another while the UI is open; the last one decides the zoom
		// unless the resize is refused.
		for (const float& scale : order.scalesWhileShown)
			EXPECT_EQ (options->set (ui, scaleOptions (scale).data ()), 0u);

		IdlingHost idlingHost {*this, ui};
		// The whole editor is checked at the expected zoom, with sizeAtZoom scaling the editor
		// size and the about button and label given as rectangles.
		VeluneTest::expectWhole (idlingHost, static_cast<xcb_window_t> (reinterpret_cast<uintptr_t> (widget)),
		                         VeluneTest::sizeAtZoom (layout.editorSize (), order.zoom), layout.aboutButton (),
		                         layout.aboutLabel (), order.zoom);
		descriptor->cleanup (ui);
	}
}

/** The pixels of the about label at `area` showing `text`, as the toolkit draws the UI
    bundle's editor. */
std::vector<uint32_t> aboutLabelShowing (const std::string& text, const CRect& area)
{
	// The reference pixels come from the same Resources folder the UI loads, so fonts and images
	// match the live window.
	return VeluneTest::labelShowing (VELUNE_LV2_BUNDLE_DIR "/Resources", text, area);
}

TEST_F (Lv2Ui, TheAboutPanelNamesTheFormat)
{
	const CRect label = layout.aboutLabel ();
	const std::vector<uint32_t> expected = aboutLabelShowing ("1.1.0, LV2 x86_64-linux", label);
	ASSERT_FALSE (expected.empty ());
	// If the two version lines rendered the same, comparing pixels could not tell which text is
	// shown.
	ASSERT_NE (expected, aboutLabelShowing ("1.1.0, VST3 x86_64-linux", label)) << "the text shows";

	LV2UI_Widget widget = nullptr;
	LV2UI_Handle ui = open (widget);
	ASSERT_NE (ui, nullptr);
	const auto window = static_cast<xcb_window_t> (reinterpret_cast<uintptr_t> (widget));
	EXPECT_TRUE (idleUntil (ui, [&] { return drawn (window); }));
	const CPoint button = layout.aboutButton ().getCenter ();
	host->moveTo (window, static_cast<int> (button.x), static_cast<int> (button.y));
	host->pressButton (1);
	host->releaseButton (1);
	EXPECT_TRUE (idleUntil (ui, [&] { return pixelsOf (window, label) == expected; }))
	    << "the version line reads \"1.1.0, LV2 x86_64-linux\"";
	// The click must not reach any port.
	EXPECT_TRUE (writes.empty ()) << "the about button edits no parameter";
	descriptor->cleanup (ui);
}

TEST_F (Lv2Ui, ThePresetStripLoadsAPresetAsPortWritesWithTouch)
{
	LV2UI_Widget widget = nullptr;
	LV2UI_Handle ui = open (widget);
	ASSERT_NE (ui, nullptr);
	const auto window = static_cast<xcb_window_t> (reinterpret_cast<uintptr_t> (widget));
	EXPECT_TRUE (idleUntil (ui, [&] { return drawn (window); }));
	// the next preset after none: the first factory preset, from the UI's own bundle
	const CPoint next = layout.control ("CTextButton", "PresetNext").getCenter ();
	host->moveTo (window, static_cast<int> (next.x), static_cast<int> (next.y));
	host->pressButton (1);
	host->releaseButton (1);
	// 12 is checked only as the point to stop waiting. The exact expectation follows: a true,
	// false pair for each port from kLevelId up to kNumPlugParams - 1, in port order.
	EXPECT_TRUE (idleUntil (ui, [&] { return touches.size () >= 12u; }));
	std::vector<std::pair<uint32_t, bool>> expectedTouches;
	std::vector<uint32_t> expectedPorts;
	for (uint32_t port = kLevelId; port < kNumPlugParams; ++port)
	{
		expectedTouches.insert (expectedTouches.end (), {{port, true}, {port, false}});
		expectedPorts.push_back (port);
	}
	EXPECT_EQ (touches, expectedTouches) << "every parameter but Bypass, each as one gesture";
	std::vector<uint32_t> ports;
	for (const PortWrite& write : writes)
		ports.push_back (write.port);
	// Each loaded port gets exactly one write, in port order; no port below kLevelId is written.
	EXPECT_EQ (ports, expectedPorts);
	descriptor->cleanup (ui);
}

TEST_F (Lv2Ui, RefusesToOpenWithoutAParentWindow)
{
	// Without the parent feature, the UI must fail to instantiate.
	const LV2_Feature* withoutParent[] = {&resizeFeature, nullptr};
	LV2UI_Widget widget = nullptr;
	EXPECT_EQ (descriptor->instantiate (descriptor, "urn:olvana-soft:olvana-velune",
	                                    VELUNE_LV2_BUNDLE_DIR "/", writePort, this, &widget, withoutParent),
	           nullptr);
	// A plug-in URI other than this plug-in's is refused even with every feature given.
	EXPECT_EQ (descriptor->instantiate (descriptor, "urn:another", VELUNE_LV2_BUNDLE_DIR "/", writePort,
	                                    this, &widget, features),
	           nullptr);
	// Neither refusal may leave a window behind in the host's window.
	EXPECT_TRUE (host->children ().empty ());
}

TEST_F (Lv2Ui, TheGtkUiRefusesToOpenInAProcessWithoutGtk3)
{
	// this test links no GTK: a host of another toolkit that instantiated the GTK 3 UI
	auto entry = reinterpret_cast<LV2UI_DescriptorFunction> (library.symbol ("lv2ui_descriptor"));
	const LV2UI_Descriptor* gtkUi = nullptr;
	// entry is called with rising indices until it returns null, and the descriptor with the GTK
	// UI's URI is taken.
	for (uint32_t index = 0; entry (index); ++index)
		if (std::strcmp (entry (index)->URI, "urn:olvana-soft:olvana-velune#gtkUi") == 0)
			gtkUi = entry (index);
	ASSERT_NE (gtkUi, nullptr);
	LV2UI_Widget widget = nullptr;
	::testing::internal::CaptureStderr ();
	// The refusal must return null and print exactly this one line to stderr.
	EXPECT_EQ (gtkUi->instantiate (gtkUi, "urn:olvana-soft:olvana-velune", VELUNE_LV2_BUNDLE_DIR "/", writePort, this,
	                               &widget, features),
	           nullptr);
	EXPECT_EQ (::testing::internal::GetCapturedStderr (),
	           "Olvana Velune: the GTK 3 UI cannot open: the host has no gtk_get_major_version (it has no GTK 3 "
	           "loaded)\n");
	EXPECT_TRUE (host->children ().empty ());
}

} // namespace
} // namespace testing
} // namespace velune
