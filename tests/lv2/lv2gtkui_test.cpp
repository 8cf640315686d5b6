// The LV2 GTK 3 UI through its interface, in a real GTK 3 window in a real X
// server (Xvfb), as a GTK 3 host uses it: the widget in a window of the host's,
// sized by the editor, drawn, knob edits written to the control ports, port
// events moving the controls, the host's scale factor, the widget moving to
// another window, and the UI and the host's window going in either order. The
// test's GLib main loop is the only thing that drives the editor.
#include "editorlayout.h"
#include "lv2ports.h"
#include "lv2testhost.h"
#include "lv2uris.h"
#include "scopedenvironment.h"
#include "support/fixturefolder.h"
#include "support/x11testhost.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gdk/gdkx.h>

#include <lv2/atom/atom.h>
#include <lv2/options/options.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <unistd.h>

namespace velune {
namespace testing {
namespace {

using VeluneTest::EditorLayout;
using VeluneTest::X11TestHost;
using VeluneTest::XvfbServer;
using namespace Steinberg::Vst;

class Lv2GtkUi : public ::testing::Test
{
protected:
	// GTK connects to one display for the life of the process: one Xvfb for every test.
	static void SetUpTestSuite ()
	{
		xvfb = new XvfbServer;
		// no accessibility bus for a test display (its bridge keeps memory it never frees)
		setenv ("NO_AT_BRIDGE", "1", 1);
		if (xvfb->isRunning ())
			gtkReady = gtk_init_check (nullptr, nullptr);
	}
	static void TearDownTestSuite ()
	{
		delete xvfb;
		xvfb = nullptr;
	}

	void SetUp () override
	{
		ASSERT_TRUE (xvfb->isRunning ()) << "Xvfb could not be started (package xvfb)";
		ASSERT_TRUE (gtkReady) << "GTK 3 cannot open the display";
		warnings = 0;
		g_log_set_default_handler (countWarning, nullptr);
		desktop = std::make_unique<X11TestHost> (1, 1);
		ASSERT_TRUE (library.isLoaded ()) << library.loadError ();
		auto entry = reinterpret_cast<LV2UI_DescriptorFunction> (library.symbol ("lv2ui_descriptor"));
		ASSERT_NE (entry, nullptr);
		for (uint32_t index = 0; entry (index); ++index)
			if (std::strcmp (entry (index)->URI, lv2::kGtkUiUri) == 0)
				descriptor = entry (index);
		ASSERT_NE (descriptor, nullptr) << "the module describes the GTK 3 UI";
		EXPECT_EQ (descriptor->extension_data (LV2_UI__idleInterface), nullptr) << "the host's main loop drives it";
	}
	void TearDown () override
	{
		if (ui)
			descriptor->cleanup (ui);
		for (GtkWidget* window : windows)
			gtk_widget_destroy (window);
		runFor (20);
		gdk_x11_display_set_window_scale (gdk_display_get_default (), 1);
		desktop.reset ();
		g_log_set_default_handler (g_log_default_handler, nullptr);
		EXPECT_EQ (warnings, 0) << "GLib or GTK warned";
	}

	/** Instantiates the UI with `features`; its widget in `widget`. */
	LV2UI_Handle open (const LV2_Feature* const* features)
	{
		LV2UI_Widget uiWidget = nullptr;
		LV2UI_Handle handle = descriptor->instantiate (descriptor, lv2::kPluginUri, VELUNE_LV2_BUNDLE_DIR "/",
		                                               writePort, this, &uiWidget, features);
		widget = static_cast<GtkWidget*> (uiWidget);
		if (handle)
			EXPECT_TRUE (GTK_IS_WIDGET (widget));
		return handle;
	}
	/** A shown top-level window of the host's that holds the UI's widget and takes the size
	    it asks for, as a host's dialog does. */
	GtkWidget* showInWindow ()
	{
		GtkWidget* window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
		gtk_window_set_resizable (GTK_WINDOW (window), FALSE);
		gtk_container_add (GTK_CONTAINER (window), widget);
		gtk_widget_show_all (window);
		windows.insert (window);
		return window;
	}
	/** The host gives the shown UI a new ui:scaleFactor through its options interface;
	    whether the UI took it. */
	bool setScaleFactor (float scale)
	{
		auto options = static_cast<const LV2_Options_Interface*> (descriptor->extension_data (LV2_OPTIONS__interface));
		const LV2_Options_Option newScale[] = {
		    {LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_UI__scaleFactor), sizeof (float), urids.map (LV2_ATOM__Float), &scale},
		    {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
		return options && options->set (ui, newScale) == 0u;
	}
	static xcb_window_t xWindowOf (GtkWidget* window)
	{
		return static_cast<xcb_window_t> (gdk_x11_window_get_xid (gtk_widget_get_window (window)));
	}
	/** The host's main loop for about `milliseconds`. */
	void runFor (int milliseconds)
	{
		for (int i = 0; i < milliseconds; ++i)
		{
			while (g_main_context_iteration (nullptr, FALSE))
				;
			usleep (1000);
		}
	}
	/** The host's main loop until `done` holds; whether it does. */
	bool runUntil (const std::function<bool ()>& done)
	{
		return pollUntil (done, [&] { runFor (5); });
	}
	/** Whether the area is drawn, not one colour or a few. */
	bool drawn (xcb_window_t window, int left, int top, int right, int bottom)
	{
		auto pixels = desktop->captureArea (window, left, top, right, bottom);
		return std::set<uint32_t> (pixels.begin (), pixels.end ()).size () > 100;
	}
	/** Whether `window` comes to have `width` x `height` and to show the editor all over it
	    (its lower right quarter drawn too). */
	bool showsEditor (xcb_window_t window, int width, int height)
	{
		return runUntil ([&] {
			const auto size = desktop->sizeOf (window);
			return size.getWidth () == width && size.getHeight () == height &&
			       drawn (window, 0, 0, width, height) && drawn (window, width / 2, height / 2, width, height);
		});
	}
	/** The window of the editor's size lying deepest in `window` (the editor's own). */
	xcb_window_t editorWindowIn (xcb_window_t window)
	{
		xcb_window_t found = XCB_NONE;
		for (xcb_window_t child : desktop->childrenOf (window))
		{
			const auto size = desktop->sizeOf (child);
			if (size.getWidth () == layout.editorSize ().x && size.getHeight () == layout.editorSize ().y)
				found = child;
			if (xcb_window_t deeper = editorWindowIn (child))
				found = deeper;
		}
		return found;
	}
	bool exists (xcb_window_t window) { return desktop->sizeOf (window).getWidth () > 0; }
	/** Drags the Mix knob of the editor at `zoom` in `window` up by a fifth of its range. */
	void dragMixUp (xcb_window_t window, double zoom)
	{
		const VSTGUI::CPoint mixKnob = layout.control ("CKnob", "Mix").getCenter ();
		const int x = static_cast<int> (mixKnob.x * zoom), y = static_cast<int> (mixKnob.y * zoom);
		desktop->moveTo (window, x, y);
		desktop->pressButton (1);
		runFor (40);
		desktop->moveTo (window, x, y - static_cast<int> (40 * zoom));
		runFor (40);
		desktop->releaseButton (1);
	}
	bool mixWritten ()
	{
		return runUntil ([&] {
			return !writes.empty () && writes.back ().first == static_cast<uint32_t> (kMixId) &&
			       std::abs (writes.back ().second - 70.f) < 1e-3f;
		});
	}

	static void writePort (LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol,
	                       const void* buffer)
	{
		ASSERT_EQ (size, sizeof (float));
		ASSERT_EQ (protocol, 0u);
		static_cast<Lv2GtkUi*> (controller)->writes.push_back ({port, *static_cast<const float*> (buffer)});
	}
	static void countWarning (const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer)
	{
		if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR))
		{
			++warnings;
			ADD_FAILURE () << (domain ? domain : "") << ": " << message;
		}
	}

	static XvfbServer* xvfb;
	static bool gtkReady;
	static int warnings;
	std::vector<std::pair<uint32_t, float>> writes;
	EditorLayout layout {VELUNE_LV2_BUNDLE_DIR "/Resources/plug.uidesc"};
	/** The user's configuration folder, where the editor keeps its settings: a fresh one. */
	VeluneTest::FixtureFolder configHome;
	ScopedEnvironment configHomeVariable {"XDG_CONFIG_HOME", configHome.path ()};
	std::unique_ptr<X11TestHost> desktop;
	Lv2Library library {VELUNE_LV2_BUNDLE_DIR "/olvana-velune-ui.so"};
	const LV2UI_Descriptor* descriptor = nullptr;
	LV2UI_Handle ui = nullptr;
	GtkWidget* widget = nullptr;
	std::set<GtkWidget*> windows;
	UridMap urids;
	const LV2_Feature* features[2] = {urids.mapFeature (), nullptr};
};

XvfbServer* Lv2GtkUi::xvfb = nullptr;
bool Lv2GtkUi::gtkReady = false;
int Lv2GtkUi::warnings = 0;

TEST_F (Lv2GtkUi, ShowsTheEditorInTheHostsWindowAndItsKnobsWriteThePorts)
{
	ui = open (features);
	ASSERT_NE (ui, nullptr);
	GtkWidget* host = showInWindow ();
	const xcb_window_t window = xWindowOf (host);
	ASSERT_TRUE (showsEditor (window, layout.editorSize ().x, layout.editorSize ().y))
	    << "the window takes the editor's size and shows it";

	dragMixUp (window, 1.);
	EXPECT_TRUE (mixWritten ()) << "Mix written to its port in percent";

	const VSTGUI::CRect levelDisplay = layout.control ("CParamDisplay", "Level");
	auto levelPixels = [&] {
		return desktop->captureArea (window, static_cast<int> (levelDisplay.left), static_cast<int> (levelDisplay.top),
		                             static_cast<int> (levelDisplay.right), static_cast<int> (levelDisplay.bottom));
	};
	const auto levelBefore = levelPixels ();
	const float quiet = -36.f;
	descriptor->port_event (ui, kLevelId, sizeof (float), 0, &quiet);
	EXPECT_TRUE (runUntil ([&] { return levelPixels () != levelBefore; })) << "the port event moves Level";
}

TEST_F (Lv2GtkUi, TheHostsScaleFactorSizesTheWidget)
{
	const float doubled = 2.f;
	const LV2_Options_Option scaleOptions[] = {
	    {LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_UI__scaleFactor), sizeof (float), urids.map (LV2_ATOM__Float), &doubled},
	    {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
	const LV2_Feature optionsFeature {LV2_OPTIONS__options, const_cast<LV2_Options_Option*> (scaleOptions)};
	const LV2_Feature* scaled[] = {urids.mapFeature (), &optionsFeature, nullptr};
	ui = open (scaled);
	ASSERT_NE (ui, nullptr);
	const xcb_window_t window = xWindowOf (showInWindow ());
	EXPECT_TRUE (showsEditor (window, 2 * layout.editorSize ().x, 2 * layout.editorSize ().y))
	    << "twice the editor's size, drawn";
	dragMixUp (window, 2.);
	EXPECT_TRUE (mixWritten ()) << "the knobs lie where the doubled editor shows them";

	// the scale changes while the UI is shown: the widget asks for the new size
	EXPECT_TRUE (setScaleFactor (1.f));
	EXPECT_TRUE (showsEditor (window, layout.editorSize ().x, layout.editorSize ().y)) << "back to the editor's size";
}

TEST_F (Lv2GtkUi, TakesTheScaleOfGtksWindowsWhereTheHostGivesNoScaleFactor)
{
	// GTK draws its windows at twice the size, as on a screen of twice the usual density
	gdk_x11_display_set_window_scale (gdk_display_get_default (), 2);
	ui = open (features);
	ASSERT_NE (ui, nullptr);
	const xcb_window_t window = xWindowOf (showInWindow ());
	EXPECT_TRUE (showsEditor (window, 2 * layout.editorSize ().x, 2 * layout.editorSize ().y))
	    << "the editor at GTK's scale, filling the window";
	dragMixUp (window, 2.);
	EXPECT_TRUE (mixWritten ()) << "the knobs lie where the doubled editor shows them";

	// the host's scale factor wins
	EXPECT_TRUE (setScaleFactor (1.f));
	EXPECT_TRUE (showsEditor (window, layout.editorSize ().x, layout.editorSize ().y))
	    << "the editor's own size in pixels, half of it in GTK's units";
}

TEST_F (Lv2GtkUi, TheWidgetMovesToAnotherWindowOfTheHost)
{
	ui = open (features);
	ASSERT_NE (ui, nullptr);
	GtkWidget* first = showInWindow ();
	ASSERT_TRUE (showsEditor (xWindowOf (first), layout.editorSize ().x, layout.editorSize ().y));

	// GTK takes the widget's window away (unrealized) and makes a new one in the other window
	g_object_ref (widget);
	gtk_container_remove (GTK_CONTAINER (first), widget);
	windows.erase (first);
	gtk_widget_destroy (first);
	const xcb_window_t second = xWindowOf (showInWindow ());
	g_object_unref (widget);
	ASSERT_TRUE (showsEditor (second, layout.editorSize ().x, layout.editorSize ().y)) << "shown in the other window";
	dragMixUp (second, 1.);
	EXPECT_TRUE (mixWritten ()) << "and working there";
}

TEST_F (Lv2GtkUi, TheUiAndTheHostsWindowGoInEitherOrder)
{
	for (bool windowFirst : {false, true})
	{
		SCOPED_TRACE (windowFirst ? "the host's window goes first" : "the UI goes first");
		ui = open (features);
		ASSERT_NE (ui, nullptr);
		GtkWidget* host = showInWindow ();
		ASSERT_TRUE (showsEditor (xWindowOf (host), layout.editorSize ().x, layout.editorSize ().y));
		const xcb_window_t editor = editorWindowIn (xWindowOf (host));
		ASSERT_NE (editor, XCB_NONE);
		if (windowFirst)
		{
			windows.erase (host);
			gtk_widget_destroy (host);
			runFor (20);
			EXPECT_TRUE (exists (editor)) << "the editor's window is not the host's to destroy";
			EXPECT_FALSE (desktop->isViewable (editor));
		}
		descriptor->cleanup (ui);
		ui = nullptr;
		EXPECT_FALSE (exists (editor)) << "the editor's window goes with the UI";
		if (!windowFirst)
		{
			runFor (20);
			EXPECT_TRUE (GTK_IS_WIDGET (widget)) << "the widget stays the host's";
			windows.erase (host);
			gtk_widget_destroy (host);
			runFor (20);
		}
	}
}

} // namespace
} // namespace testing
} // namespace velune
