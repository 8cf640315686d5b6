// The LV2 external UI through its interface, in a real X server (Xvfb), as a
// host that does not embed drives it: the widget's show, hide and run, the
// host's ui_closed when the user closes the window through the window
// manager (this test plays the window manager), knob edits written to the
// control ports and the host's scale factor sizing the window.
#include "editorlayout.h"
#include "externaluiabi.h"
#include "lv2ports.h"
#include "lv2testhost.h"
#include "scopedenvironment.h"
#include "support/fixturefolder.h"
#include "support/x11testhost.h"

#include <gtest/gtest.h>

#include <lv2/atom/atom.h>
#include <lv2/options/options.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <thread>

namespace velune {
namespace testing {
namespace {

using VeluneTest::EditorLayout;
using VeluneTest::X11TestHost;
using VeluneTest::XvfbServer;
using namespace Steinberg::Vst;

constexpr const char* kPluginUri = "urn:olvana-soft:olvana-velune";

class Lv2ExternalUi : public ::testing::Test
{
protected:
	void SetUp () override
	{
		ASSERT_TRUE (xvfb.isRunning ()) << "Xvfb could not be started (package xvfb)";
		desktop = std::make_unique<X11TestHost> (1, 1);
		ASSERT_TRUE (library.isLoaded ()) << library.loadError ();
		auto entry = reinterpret_cast<LV2UI_DescriptorFunction> (library.symbol ("lv2ui_descriptor"));
		ASSERT_NE (entry, nullptr);
		for (uint32_t index = 0; entry (index); ++index)
			if (std::strcmp (entry (index)->URI, "urn:olvana-soft:olvana-velune#externalUi") == 0)
				descriptor = entry (index);
		ASSERT_NE (descriptor, nullptr) << "the module describes the external UI";
		EXPECT_EQ (descriptor->extension_data (LV2_UI__idleInterface), nullptr) << "run drives it";
	}
	void TearDown () override
	{
		if (ui)
			descriptor->cleanup (ui);
		desktop.reset ();
	}

	/** Instantiates the UI with `features`; the widget in `widget`. */
	LV2UI_Handle open (const LV2_Feature* const* features)
	{
		LV2UI_Widget widget = nullptr;
		LV2UI_Handle handle = descriptor->instantiate (descriptor, kPluginUri, VELUNE_LV2_BUNDLE_DIR "/",
		                                               writePort, this, &widget, features);
		this->widget = static_cast<lv2::ExternalUiWidget*> (widget);
		if (handle)
			EXPECT_NE (this->widget, nullptr);
		return handle;
	}
	/** The host's run calls, every 5 ms for about `milliseconds`. */
	void runFor (int milliseconds)
	{
		const auto end = std::chrono::steady_clock::now () + std::chrono::milliseconds (milliseconds);
		while (std::chrono::steady_clock::now () < end)
		{
			if (ui)
				widget->run (widget);
			std::this_thread::sleep_for (std::chrono::milliseconds (5));
		}
	}
	/** The host's run calls until `done` holds; whether it does. */
	bool runUntil (const std::function<bool ()>& done)
	{
		return pollUntil (done, [&] { runFor (5); });
	}
	/** The one window titled `title` (failing the test when there is none or more). */
	xcb_window_t windowTitled (const std::string& title)
	{
		std::vector<xcb_window_t> found;
		for (xcb_window_t window : desktop->windowsTitled (title))
			if (desktop->titleOf (window) == title)
				found.push_back (window);
		EXPECT_EQ (found.size (), 1u) << "windows titled \"" << title << "\"";
		return found.empty () ? XCB_NONE : found[0];
	}
	bool drawn (xcb_window_t window)
	{
		int width = 0, height = 0;
		auto pixels = desktop->capture (window, width, height);
		return std::set<uint32_t> (pixels.begin (), pixels.end ()).size () > 100;
	}

	static void writePort (LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol,
	                       const void* buffer)
	{
		ASSERT_EQ (size, sizeof (float));
		ASSERT_EQ (protocol, 0u);
		static_cast<Lv2ExternalUi*> (controller)->writes.push_back ({port, *static_cast<const float*> (buffer)});
	}
	static void uiClosed (LV2UI_Controller controller)
	{
		auto test = static_cast<Lv2ExternalUi*> (controller);
		++test->closedReports;
		if (test->cleanUpWhenClosed)
		{
			test->descriptor->cleanup (test->ui);
			test->ui = nullptr;
		}
	}

	std::vector<std::pair<uint32_t, float>> writes;
	int closedReports = 0;
	bool cleanUpWhenClosed = false;

	EditorLayout layout {VELUNE_LV2_BUNDLE_DIR "/Resources/plug.uidesc"};
	/** The user's configuration folder, where the editor keeps its settings: a fresh one. */
	VeluneTest::FixtureFolder configHome;
	ScopedEnvironment configHomeVariable {"XDG_CONFIG_HOME", configHome.path ()};
	XvfbServer xvfb;
	std::unique_ptr<X11TestHost> desktop;
	Lv2Library library {VELUNE_LV2_BUNDLE_DIR "/olvana-velune-ui.so"};
	const LV2UI_Descriptor* descriptor = nullptr;
	LV2UI_Handle ui = nullptr;
	lv2::ExternalUiWidget* widget = nullptr;
	lv2::ExternalUiHost host {uiClosed, "Track 1"};
	LV2_Feature hostFeature {lv2::kExternalUiHostUri, &host};
	const LV2_Feature* features[2] = {&hostFeature, nullptr};
};

TEST_F (Lv2ExternalUi, ShowsAndHidesItsWindowAndItsKnobsWriteThePorts)
{
	ui = open (features);
	ASSERT_NE (ui, nullptr);
	const xcb_window_t window = windowTitled ("Olvana Velune - Track 1");
	ASSERT_NE (window, XCB_NONE);
	EXPECT_EQ (desktop->classOf (window), std::string ("olvana-velune\0Olvana Velune", 27));
	widget->run (widget);
	EXPECT_FALSE (desktop->isViewable (window)) << "hidden until the host shows it";

	widget->show (widget);
	ASSERT_TRUE (runUntil ([&] { return desktop->isViewable (window) && drawn (window); }));
	const auto size = desktop->sizeOf (window);
	EXPECT_EQ (size.getWidth (), layout.editorSize ().x);
	EXPECT_EQ (size.getHeight (), layout.editorSize ().y);

	// drag Mix up by a fifth of its range
	const VSTGUI::CPoint mixKnob = layout.control ("CKnob", "Mix").getCenter ();
	desktop->moveTo (window, static_cast<int> (mixKnob.x), static_cast<int> (mixKnob.y));
	desktop->pressButton (1);
	runFor (40);
	desktop->moveTo (window, static_cast<int> (mixKnob.x), static_cast<int> (mixKnob.y) - 40);
	desktop->releaseButton (1);
	EXPECT_TRUE (runUntil ([&] { return !writes.empty () && std::abs (writes.back ().second - 70.f) < 1e-3f; }))
	    << "Mix written to its port in percent";
	EXPECT_EQ (writes.empty () ? 0u : writes.back ().first, static_cast<uint32_t> (kMixId));

	// the host's port events reach it
	const VSTGUI::CRect levelDisplay = layout.control ("CParamDisplay", "Level");
	auto levelPixels = [&] {
		return desktop->captureArea (window, static_cast<int> (levelDisplay.left), static_cast<int> (levelDisplay.top),
		                             static_cast<int> (levelDisplay.right), static_cast<int> (levelDisplay.bottom));
	};
	const auto levelBefore = levelPixels ();
	const float quiet = -36.f;
	descriptor->port_event (ui, kLevelId, sizeof (float), 0, &quiet);
	EXPECT_TRUE (runUntil ([&] { return levelPixels () != levelBefore; }));

	widget->hide (widget);
	EXPECT_TRUE (runUntil ([&] { return !desktop->isViewable (window); }));
	widget->show (widget);
	EXPECT_TRUE (runUntil ([&] { return desktop->isViewable (window); })) << "shown again";
	EXPECT_EQ (closedReports, 0);

	descriptor->cleanup (ui);
	ui = nullptr;
	EXPECT_TRUE (desktop->windowsTitled ("Olvana Velune").empty ()) << "the window goes with the UI";
}

TEST_F (Lv2ExternalUi, TheUserClosingTheWindowIsReportedOnceFromRun)
{
	for (bool cleanUpInside : {false, true})
	{
		SCOPED_TRACE (cleanUpInside ? "the host cleans up inside ui_closed" : "the host cleans up later");
		closedReports = 0;
		cleanUpWhenClosed = cleanUpInside;
		ui = open (features);
		ASSERT_NE (ui, nullptr);
		const xcb_window_t window = windowTitled ("Olvana Velune - Track 1");
		widget->show (widget);
		ASSERT_TRUE (runUntil ([&] { return desktop->isViewable (window); }));

		desktop->closeAsWindowManager (window);
		EXPECT_TRUE (runUntil ([&] { return closedReports > 0; })) << "ui_closed, called from run";
		EXPECT_EQ (closedReports, 1);
		if (ui)
		{
			EXPECT_FALSE (desktop->isViewable (window)) << "gone from the screen at once";
			runFor (50);
			EXPECT_EQ (closedReports, 1) << "reported once";
			descriptor->cleanup (ui);
			ui = nullptr;
		}
		EXPECT_TRUE (desktop->windowsTitled ("Olvana Velune").empty ());
	}
}

TEST_F (Lv2ExternalUi, TakesEitherFormOfTheHostFeatureAndNamesTheInstance)
{
	struct Case
	{
		const char* featureUri;
		const char* humanId;
		const char* title;  // null: not instantiated
	};
	const Case cases[] = {
	    {lv2::kExternalUiHostUri, "Track 1", "Olvana Velune - Track 1"},
	    {lv2::kExternalUiHostUriOld, "Track 1", "Olvana Velune - Track 1"},
	    {lv2::kExternalUiHostUri, nullptr, "Olvana Velune"},
	    {lv2::kExternalUiHostUri, "", "Olvana Velune"},
	    {lv2::kExternalUiHostUri, "Olvana Velune (2)", "Olvana Velune (2)"},
	    {LV2_UI__parent, "Track 1", nullptr},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE (std::string (c.featureUri) + ", " + (c.humanId ? c.humanId : "no name"));
		host.plugin_human_id = c.humanId;
		hostFeature.URI = c.featureUri;
		ui = open (features);
		if (!c.title)
		{
			EXPECT_EQ (ui, nullptr) << "refused without the host's feature";
			continue;
		}
		ASSERT_NE (ui, nullptr);
		EXPECT_NE (windowTitled (c.title), XCB_NONE);
		descriptor->cleanup (ui);
		ui = nullptr;
	}
	EXPECT_TRUE (desktop->windowsTitled ("Olvana Velune").empty ());
	LV2UI_Widget unused = nullptr;
	EXPECT_EQ (descriptor->instantiate (descriptor, "urn:another", VELUNE_LV2_BUNDLE_DIR "/", writePort, this,
	                                    &unused, features),
	           nullptr);
}

TEST_F (Lv2ExternalUi, TheHostsScaleFactorSizesTheWindow)
{
	UridMap urids;
	const float doubled = 2.f;
	const LV2_Options_Option scaleOptions[] = {
	    {LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_UI__scaleFactor), sizeof (float), urids.map (LV2_ATOM__Float), &doubled},
	    {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
	const LV2_Feature optionsFeature {LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (scaleOptions)};
	const LV2_Feature* scaled[] = {&hostFeature, urids.mapFeature (), &optionsFeature, nullptr};
	ui = open (scaled);
	ASSERT_NE (ui, nullptr);
	const xcb_window_t window = windowTitled ("Olvana Velune - Track 1");
	widget->show (widget);
	EXPECT_TRUE (runUntil ([&] {
		const auto size = desktop->sizeOf (window);
		return size.getWidth () == 2 * layout.editorSize ().x && size.getHeight () == 2 * layout.editorSize ().y &&
		       drawn (window);
	})) << "twice the editor's size, drawn";
}

} // namespace
} // namespace testing
} // namespace velune
