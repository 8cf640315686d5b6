// The editor on Windows, in a real window of a small test host under Wine: mouse input through
// SendInput reaches the host as edits, the about button shows the version line, host changes
// redraw the controls, the window scales, closes and reopens, and ends whole in the host's
// window in every order of the host's calls; and the built bundle, copied into a folder with
// non-ASCII characters, opens its editor and draws what the Linux build draws.
#include "hostorders.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "plugaboutcontroller.h"
#include "plugcontroller.h"
#include "plugparams.h"
#include "plugpresetcontroller.h"
#include "scopedenvironment.h"
#include "win32testhost.h"
#include "vstgui/lib/genericoptionmenu.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/pixelimage.h"
#include "vstgui/lib/vstguiinit.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include <gtest/gtest.h>

#include <fstream>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

namespace VeluneTest {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Kind = velune::hostkit::RecordingComponentHandler::Kind;
namespace fs = std::filesystem;

using VSTGUI::CPoint;
using VSTGUI::CRect;

/** Pixels of `area` (window pixels, 0xRRGGBB rows of `width`) brighter than the editor's
    dark background. */
int brightPixels (const std::vector<uint32_t>& pixels, int width, const CRect& area)
{
	int count = 0;
	for (int y = static_cast<int> (area.top); y < area.bottom; ++y)
		for (int x = static_cast<int> (area.left); x < area.right; ++x)
		{
			const uint32_t p = pixels[static_cast<size_t> (y * width + x)];
			count += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) > 300;
		}
	return count;
}

/** The system DPI the test runs at: VELUNE_EXPECTED_DPI when a test command set Wine's
    (run_at_dpi.sh), else Windows' default. */
int expectedDpi ()
{
	const char* dpi = std::getenv ("VELUNE_EXPECTED_DPI");
	return dpi && *dpi ? std::atoi (dpi) : 96;
}

/** Whether the window shows more than a blank background. */
bool drawn (const Win32TestHost& host, HWND window)
{
	int width = 0, height = 0;
	const auto pixels = host.capture (window, width, height);
	return std::set<uint32_t> (pixels.begin (), pixels.end ()).size () > 100;
}

/** The editor of a controller linked into this test, in a window of the test host. */
class Win32EditorTest : public ::testing::Test
{
protected:
	/** The user's application data, where the editor keeps its settings: a fresh folder. */
	fs::path appData = fs::temp_directory_path () / ("velune-appdata-" + std::to_string (GetCurrentProcessId ()));
	velune::testing::ScopedEnvironment appDataVariable {"APPDATA", appData.string ()};
	Win32EditorTest () : controller (owned (new PlugController))
	{
		VSTGUI::setResourceFolder (fs::u8path (VELUNE_RESOURCE_DIR));
		controller->initialize (nullptr);
		controller->setComponentHandler (handler);
		view = owned (controller->createView (ViewType::kEditor));
		editor = dynamic_cast<VSTGUI::VST3Editor*> (view.get ());
	}
	~Win32EditorTest () override
	{
		if (editor && editor->isAttached ())
			view->removed ();
		view = nullptr;
		controller->setComponentHandler (nullptr);
		controller->terminate ();
		std::error_code ignored;
		fs::remove_all (appData, ignored);
	}

	/** Attaches the editor to the host's window; returns its window once it is drawn. */
	HWND open ()
	{
		view->setFrame (&host);
		EXPECT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);
		EXPECT_EQ (view->attached (host.parentHandle (), kPlatformTypeHWND), kResultOk);
		auto children = host.children ();
		EXPECT_EQ (children.size (), 1u);
		if (children.empty ())
			return nullptr;
		EXPECT_TRUE (host.runUntil ([&] { return drawn (host, children.front ()); })) << "drawn, not blank";
		return children.front ();
	}
	/** Whether the last edit the host received ends a gesture. */
	bool gestureEnded () { return !edits ().empty () && edits ().back ().kind == Kind::EndEdit; }
	void drag (HWND window, int x, int y, int dy)
	{
		host.moveTo (window, x, y);
		host.pressButton ();
		host.moveTo (window, x, y + dy / 2);
		host.moveTo (window, x, y + dy);
		host.releaseButton ();
		EXPECT_TRUE (host.runUntil ([&] { return gestureEnded (); })) << "the drag ends";
	}
	/** The editor's size in pixels, as it tells the host. */
	ViewRect editorSize ()
	{
		ViewRect size;
		EXPECT_EQ (view->getSize (&size), kResultTrue);
		return size;
	}
	const std::vector<velune::hostkit::RecordingComponentHandler::Event>& edits ()
	{
		return handler->events ();
	}
	/** The first view of type T for which `matches` holds. */
	template <typename T, typename Match>
	T* find (Match&& matches)
	{
		std::vector<T*> views;
		editor->getFrame ()->getChildViewsOfType<T> (views, true);
		for (auto view : views)
			if (matches (view))
				return view;
		return nullptr;
	}
	static bool inAboutPanel (const VSTGUI::CView* view)
	{
		// the scope with the about button
		auto parent = view->getParentView ();
		std::vector<VSTGUI::COnOffButton*> buttons;
		if (parent && parent->getSubController ())
			parent->getChildViewsOfType<VSTGUI::COnOffButton> (buttons);
		return !buttons.empty ();
	}
	VSTGUI::GenericOptionMenu* menu () const
	{
		return dynamic_cast<VSTGUI::GenericOptionMenu*> (editor->getFrame ()->getModalView ());
	}
	VSTGUI::CKnob* mixKnobControl ()
	{
		return find<VSTGUI::CKnob> ([] (VSTGUI::CKnob* k) { return k->getTag () == kMixId; });
	}
	CPoint mixKnob ()
	{
		auto knob = mixKnobControl ();
		EXPECT_NE (knob, nullptr);
		return knob ? knob->getViewSizeInFrame ().getCenter () : CPoint ();
	}
	CRect valueDisplay (ParamID tag)
	{
		auto display = find<VSTGUI::CParamDisplay> ([tag] (VSTGUI::CParamDisplay* d) {
			return d->getTag () == static_cast<int32> (tag) && !dynamic_cast<VSTGUI::CTextLabel*> (d);
		});
		EXPECT_NE (display, nullptr);
		return display ? display->getViewSizeInFrame () : CRect ();
	}
	VSTGUI::CTextLabel* aboutLabel ()
	{
		return find<VSTGUI::CTextLabel> ([] (VSTGUI::CTextLabel* l) { return inAboutPanel (l); });
	}
	CRect aboutButtonRect ()
	{
		auto button = find<VSTGUI::COnOffButton> ([] (VSTGUI::COnOffButton* b) { return inAboutPanel (b); });
		EXPECT_NE (button, nullptr);
		return button ? button->getViewSizeInFrame () : CRect ();
	}
	CPoint aboutButton () { return aboutButtonRect ().getCenter (); }
	void drag (HWND window, CPoint where, int dy)
	{
		drag (window, static_cast<int> (where.x), static_cast<int> (where.y), dy);
	}

	Win32TestHost host;
	IPtr<velune::hostkit::RecordingComponentHandler> handler {
	    owned (new velune::hostkit::RecordingComponentHandler)};
	IPtr<PlugController> controller;
	IPtr<IPlugView> view;
	VSTGUI::VST3Editor* editor {nullptr};
};

TEST_F (Win32EditorTest, KnobDragsReachTheHostAsOneEditAndShiftMakesThemFine)
{
	HWND window = open ();
	ASSERT_NE (window, nullptr);
	RECT client;
	GetClientRect (window, &client);
	EXPECT_EQ (client.right, editorSize ().getWidth ());
	EXPECT_EQ (client.bottom, editorSize ().getHeight ());

	// 40 pixels up: a fifth of the range
	const CPoint knob = mixKnob ();
	drag (window, knob, -40);
	ASSERT_GE (edits ().size (), 3u);
	EXPECT_EQ (edits ().front ().kind, Kind::BeginEdit);
	EXPECT_EQ (edits ().front ().id, kMixId);
	EXPECT_EQ (edits ().back ().kind, Kind::EndEdit);
	EXPECT_EQ (edits ().back ().id, kMixId);
	EXPECT_NEAR (edits ()[edits ().size () - 2].value, 0.7, 1e-6);
	for (size_t i = 1; i + 1 < edits ().size (); ++i)
		EXPECT_EQ (edits ()[i].kind, Kind::PerformEdit) << "one gesture, one edit";

	// the same drag with Shift held: ten times finer
	handler->clear ();
	host.dragWithKeys (window, static_cast<int> (knob.x), static_cast<int> (knob.y), -40, MK_SHIFT);
	EXPECT_TRUE (host.runUntil ([&] { return gestureEnded (); }));
	ASSERT_GE (edits ().size (), 3u);
	EXPECT_NEAR (edits ()[edits ().size () - 2].value, 0.72, 1e-6);
	EXPECT_NEAR (controller->getParamNormalized (kMixId), 0.72, 1e-6);
}

TEST_F (Win32EditorTest, DoubleClickSetsTheDefaultAndTheWheelSteps)
{
	HWND window = open ();
	ASSERT_NE (window, nullptr);
	controller->setParamNormalized (kMixId, 0.9);
	ASSERT_NE (mixKnobControl (), nullptr);
	EXPECT_TRUE (host.runUntil ([&] { return std::fabs (mixKnobControl ()->getValue () - 0.9f) < 1e-6f; }))
	    << "the knob follows the host";

	const CPoint knob = mixKnob ();
	host.doubleClick (window, static_cast<int> (knob.x), static_cast<int> (knob.y));
	EXPECT_TRUE (host.runUntil ([&] { return std::fabs (controller->getParamNormalized (kMixId) - 0.5) < 1e-6; }))
	    << controller->getParamNormalized (kMixId);
	EXPECT_TRUE (gestureEnded ());

	handler->clear ();
	host.wheel (window, static_cast<int> (knob.x), static_cast<int> (knob.y), 1);
	EXPECT_TRUE (host.runUntil ([&] { return edits ().size () >= 3; }));
	EXPECT_NEAR (controller->getParamNormalized (kMixId), 0.52, 1e-6);
	ASSERT_EQ (edits ().size (), 3u);
	EXPECT_EQ (edits ()[0].kind, Kind::BeginEdit);
	EXPECT_EQ (edits ()[2].kind, Kind::EndEdit);
}

TEST_F (Win32EditorTest, AValueTypedAfterAClickOnItsDisplayIsOneEdit)
{
	HWND window = open ();
	ASSERT_NE (window, nullptr);
	const HWND focusBefore = GetFocus ();
	const CPoint mixValue = valueDisplay (kMixId).getCenter ();
	host.click (window, static_cast<int> (mixValue.x), static_cast<int> (mixValue.y));
	ASSERT_TRUE (host.runUntil ([&] { return GetFocus () == window; })) << "the field takes the keyboard";

	for (wchar_t typed : {L'7', L'0'})
		PostMessageW (window, WM_CHAR, typed, 1);
	PostMessageW (window, WM_KEYDOWN, VK_RETURN, 1);
	EXPECT_TRUE (host.runUntil ([&] { return gestureEnded (); }));
	ASSERT_EQ (edits ().size (), 3u);
	EXPECT_EQ (edits ()[0].kind, Kind::BeginEdit);
	EXPECT_EQ (edits ()[1].kind, Kind::PerformEdit);
	EXPECT_EQ (edits ()[1].id, kMixId);
	EXPECT_NEAR (edits ()[1].value, 0.7, 1e-9);
	EXPECT_EQ (edits ()[2].kind, Kind::EndEdit);
	EXPECT_TRUE (host.runUntil ([&] { return GetFocus () == focusBefore; })) << "the keyboard given back";
}

TEST_F (Win32EditorTest, TheAboutButtonShowsTheVersionLine)
{
	HWND window = open ();
	ASSERT_NE (window, nullptr);
	ASSERT_NE (aboutLabel (), nullptr);
	const CRect label = aboutLabel ()->getViewSizeInFrame ();
	const CPoint button = aboutButton ();
	int width = 0, height = 0;
	auto bright = [&] { return brightPixels (host.capture (window, width, height), width, label); };
	EXPECT_LT (bright (), 5);

	host.click (window, static_cast<int> (button.x), static_cast<int> (button.y));
	EXPECT_TRUE (host.runUntil ([&] { return aboutLabel ()->getText () == "1.1.0, VST3 x86_64-win"; }))
	    << aboutLabel ()->getText ().getString ();
	EXPECT_TRUE (host.runUntil ([&] { return bright () > 50; }));

	host.click (window, static_cast<int> (button.x), static_cast<int> (button.y));
	EXPECT_TRUE (host.runUntil ([&] { return aboutLabel ()->getText () == ""; }));
	EXPECT_TRUE (host.runUntil ([&] { return bright () < 5; }));
	EXPECT_TRUE (edits ().empty ()) << "the about button edits no parameter";
}

TEST_F (Win32EditorTest, ARightClickOnAKnobOffersItsResetAndThePresetArrowsLoadPresets)
{
	HWND window = open ();
	ASSERT_NE (window, nullptr);
	controller->setParamNormalized (kMixId, 0.9);
	const CPoint knob = mixKnob ();
	host.rightClick (window, static_cast<int> (knob.x), static_cast<int> (knob.y));
	ASSERT_TRUE (host.runUntil ([&] { return menu () != nullptr; })) << "this host has no menu of its own";
	const int32_t reset = menu ()->getNbItems () - 1;
	ASSERT_EQ (menu ()->getItem (reset).getTitle (), "Reset to default");
	const double zoom = editor->getDisplayZoom ();
	const CPoint item (menu ()->getItemRect (reset).getCenter ().x * zoom,
	                   menu ()->getItemRect (reset).getCenter ().y * zoom);
	host.click (window, static_cast<int> (item.x), static_cast<int> (item.y));
	EXPECT_TRUE (host.runUntil ([&] { return std::fabs (controller->getParamNormalized (kMixId) - 0.5) < 1e-6; }));
	EXPECT_EQ (menu (), nullptr);

	// the preset strip's next arrow: the first factory preset, every parameter but Bypass
	handler->clear ();
	auto next = find<VSTGUI::CTextButton> (
	    [] (VSTGUI::CTextButton* b) { return b->getTag () == PlugPresetController::kNextTag; });
	ASSERT_NE (next, nullptr);
	const CPoint arrow = next->getViewSizeInFrame ().getCenter ();
	host.click (window, static_cast<int> (arrow.x), static_cast<int> (arrow.y));
	EXPECT_TRUE (host.runUntil ([&] { return edits ().size () >= 18u; }));
	std::vector<ParamID> ended;
	for (const auto& edit : edits ())
		if (edit.kind == Kind::EndEdit)
			ended.push_back (edit.id);
	EXPECT_EQ (ended, (std::vector<ParamID> {kLevelId, kMixId, kPredelayId, kRvbTimeId, kDiffusionId, kLPCutId}));
}

TEST_F (Win32EditorTest, HostChangesRedrawTheControlsAndTheWindowClosesAndReopens)
{
	HWND window = open ();
	ASSERT_NE (window, nullptr);
	int width = 0, height = 0;
	auto before = host.capture (window, width, height);
	ASSERT_EQ (width, editorSize ().getWidth ());
	ASSERT_EQ (height, editorSize ().getHeight ());

	// automation: the timer brings the new value to the Level display
	controller->setParamNormalized (kLevelId, 0.);
	const CRect level = valueDisplay (kLevelId);
	auto changed = [&] {
		auto after = host.capture (window, width, height);
		int count = 0;
		for (int y = static_cast<int> (level.top); y < level.bottom; ++y)
			for (int x = static_cast<int> (level.left); x < level.right; ++x)
				count += before[static_cast<size_t> (y * width + x)] != after[static_cast<size_t> (y * width + x)];
		return count;
	};
	EXPECT_TRUE (host.runUntil ([&] { return changed () > 20; }));

	EXPECT_EQ (view->removed (), kResultOk);
	EXPECT_TRUE (host.children ().empty ());
	EXPECT_FALSE (IsWindow (window));

	window = open ();
	ASSERT_NE (window, nullptr);
	EXPECT_LT (brightPixels (host.capture (window, width, height), width, aboutLabel ()->getViewSizeInFrame ()), 5)
	    << "the about panel starts off again";
	EXPECT_EQ (view->removed (), kResultOk);
	EXPECT_TRUE (host.children ().empty ());
}

TEST_F (Win32EditorTest, AContentScaleResizesTheWindowAndAsksTheHost)
{
	HWND window = open ();
	ASSERT_NE (window, nullptr);
	const ViewRect unscaled = editorSize ();
	FUnknownPtr<IPlugViewContentScaleSupport> scaling (view);
	ASSERT_TRUE (scaling);
	EXPECT_EQ (scaling->setContentScaleFactor (2.f), kResultTrue);
	EXPECT_TRUE (host.runUntil ([&] { return !host.resizeRequests.empty (); }));
	ASSERT_FALSE (host.resizeRequests.empty ());
	EXPECT_EQ (host.resizeRequests.back ().getWidth (), 2 * unscaled.getWidth ());
	EXPECT_EQ (host.resizeRequests.back ().getHeight (), 2 * unscaled.getHeight ());
	RECT client;
	GetClientRect (window, &client);
	EXPECT_EQ (client.right, 2 * unscaled.getWidth ());
	EXPECT_EQ (client.bottom, 2 * unscaled.getHeight ());
	int width = 0, height = 0;
	host.capture (window, width, height);
	EXPECT_EQ (width, 2 * unscaled.getWidth ());
}

TEST_F (Win32EditorTest, OpensAtTheSystemsDpiAndTakesTheHostsSizes)
{
	const double zoom = expectedDpi () / 96.;
	SCOPED_TRACE (expectedDpi ());
	HWND window = open ();
	ASSERT_NE (window, nullptr);
	const ViewRect opened = editorSize ();
	EXPECT_EQ (opened.getWidth (), std::lround (640 * zoom));
	EXPECT_EQ (opened.getHeight (), std::lround (492 * zoom));
	RECT client;
	GetClientRect (window, &client);
	EXPECT_EQ (client.right, opened.getWidth ());
	EXPECT_EQ (client.bottom, opened.getHeight ());
	if (zoom != 1.)
	{
		ASSERT_FALSE (host.resizeRequests.empty ()) << "the host is asked for the DPI's size";
		EXPECT_EQ (host.resizeRequests.back ().getWidth (), opened.getWidth ());
	}

	// the user drags the host window's corner: the editor keeps its shape
	ViewRect dragged = host.resizeWindow (*view, 1000, 1000);
	EXPECT_EQ (dragged.getWidth (), 1000);
	EXPECT_EQ (dragged.getHeight (), 769);
	GetClientRect (window, &client);
	EXPECT_EQ (client.right, 1000);
	EXPECT_EQ (client.bottom, 769);

	// at 150 % a knob takes drags at its zoomed place, 60 pixels for a fifth of its range
	dragged = host.resizeWindow (*view, 960, 738);
	EXPECT_EQ (dragged.getWidth (), 960);
	const CPoint knob = mixKnob ();
	drag (window, static_cast<int> (knob.x * 1.5), static_cast<int> (knob.y * 1.5), -60);
	ASSERT_GE (edits ().size (), 3u);
	EXPECT_NEAR (edits ()[edits ().size () - 2].value, 0.7, 1e-6);
	const size_t requests = host.resizeRequests.size ();
	host.resizeWindow (*view, 320, 246);
	EXPECT_EQ (host.resizeRequests.size (), requests) << "onSize never asks the host for a size";
}

TEST_F (Win32EditorTest, WholeInTheHostsWindowInEveryOrderOfItsCallsAtTheSystemsDpi)
{
	const double systemScale = expectedDpi () / 96.;
	for (const HostOrder& order : kHostOrders)
	{
		SCOPED_TRACE (std::string (order.what) + " at " + std::to_string (expectedDpi ()) + " dpi");
		view = owned (controller->createView (ViewType::kEditor));
		editor = dynamic_cast<VSTGUI::VST3Editor*> (view.get ());
		ASSERT_NE (editor, nullptr);
		playHostOrder (order, host, *view, kPlatformTypeHWND);
		ASSERT_FALSE (HasFatalFailure ());
		ASSERT_EQ (host.children ().size (), 1u);
		const double zoom = order.zoom * (order.timesSystemScale ? systemScale : 1.);
		const CPoint templateSize = editor->getFrame ()->getViewSize ().getSize ();
		const ViewRect expected = sizeAtZoom (templateSize, zoom);
		ASSERT_NE (aboutLabel (), nullptr);
		expectWhole (host, host.children ().front (), expected, aboutButtonRect (),
		             aboutLabel ()->getViewSizeInFrame (), zoom);
		expectReportedSize (*view, expected);
		EXPECT_EQ (view->removed (), kResultOk);
		view->setFrame (nullptr);
	}
}

/** How far the Windows editor may differ from the Linux snapshot, of 255 on average. Measured
    under Wine 8: 1.90 (antialiasing and glyph rasterisation differ from cairo). */
constexpr double kLinuxDifferenceLimit = 3.0;

/** The mean difference of the colour channels of `pixels` (0xRRGGBB, rows of the image's
    width) from `image`, of 255. */
double meanPixelDifference (const std::vector<uint32_t>& pixels, const VSTGUI::PixelImage& image)
{
	double difference = 0.;
	for (int y = 0; y < image.getHeight (); ++y)
		for (int x = 0; x < image.getWidth (); ++x)
		{
			const uint32_t a = pixels[static_cast<size_t> (y * image.getWidth () + x)], b = image.rgb (x, y);
			for (int shift : {0, 8, 16})
				difference += std::abs (static_cast<int> ((a >> shift) & 0xff) - static_cast<int> ((b >> shift) & 0xff));
		}
	return difference / (3. * image.getWidth () * image.getHeight ());
}

/** The built bundle, copied into a folder whose name is not ASCII, loaded as a host loads it. */
class Win32BundleEditorTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		folder = fs::temp_directory_path () / fs::u8path (u8"Velune Plug-ins \u00d6l \u00f1 \u65e5\u672c");
		removeTree (folder);
		fs::create_directories (folder);
		bundle = folder / "Olvana_Velune.vst3";
		fs::copy (fs::u8path (VELUNE_BUNDLE_DIR), bundle, fs::copy_options::recursive);
		std::string error;
		module = velune::hostkit::PluginModule::load (bundle, error);
		ASSERT_TRUE (module) << error;
		instance = velune::hostkit::PluginInstance::create (module->factory (), &hostApplication, error);
		ASSERT_TRUE (instance) << error;
	}
	void TearDown () override
	{
		instance.reset ();
		module.reset ();
		removeTree (folder);
	}
	/** Deepest entries first: std::filesystem::remove_all of MinGW's libstdc++ does not
	    return on this tree under Wine 8. */
	static void removeTree (const fs::path& root)
	{
		std::vector<fs::path> entries;
		std::error_code error;
		for (fs::recursive_directory_iterator it (root, error), end; !error && it != end; it.increment (error))
			entries.push_back (it->path ());
		std::sort (entries.begin (), entries.end (), [] (const fs::path& a, const fs::path& b) {
			return a.native ().size () > b.native ().size ();
		});
		for (const auto& entry : entries)
			fs::remove (entry, error);
		fs::remove (root, error);
	}

	Win32TestHost host;
	fs::path folder;
	fs::path bundle;
	HostApplication hostApplication;
	std::unique_ptr<velune::hostkit::PluginModule> module;
	std::unique_ptr<velune::hostkit::PluginInstance> instance;
};

TEST_F (Win32BundleEditorTest, OpensFromAFolderWithANonAsciiNameAndDrawsAsOnLinux)
{
	IEditController& controller = *instance->controller ();
	controller.setParamNormalized (kMixId, 0.7);
	IPtr<IPlugView> view = owned (controller.createView (ViewType::kEditor));
	ASSERT_TRUE (view);
	view->setFrame (&host);
	// the editor reads plug.uidesc from the bundle's resources, found from the module's path
	ASSERT_EQ (view->attached (host.parentHandle (), kPlatformTypeHWND), kResultOk);
	ASSERT_EQ (host.children ().size (), 1u);
	HWND window = host.children ().front ();
	int width = 0, height = 0;
	std::vector<uint32_t> pixels;
	EXPECT_TRUE (host.runUntil ([&] {
		pixels = host.capture (window, width, height);
		return std::set<uint32_t> (pixels.begin (), pixels.end ()).size () > 100;
	})) << "drawn, not blank";
	ViewRect size;
	ASSERT_EQ (view->getSize (&size), kResultTrue);
	ASSERT_EQ (width, size.getWidth ());
	ASSERT_EQ (height, size.getHeight ());

	// The Linux build's velune-snapshot of the same settings (Mix=70), when the build names it.
	// The envelope picture follows the rest a timer tick or two later: the test waits for
	// the window to look like the Linux picture.
	const char* linuxSnapshot = std::getenv ("VELUNE_LINUX_SNAPSHOT");
	std::unique_ptr<VSTGUI::PixelImage> reference;
	if (linuxSnapshot && *linuxSnapshot)
		reference = VSTGUI::PixelImage::readPNG (fs::u8path (linuxSnapshot));
	const bool comparable = reference && reference->getWidth () == width && reference->getHeight () == height;
	double meanDifference = 255.;
	if (comparable)
		host.runUntil ([&] {
			pixels = host.capture (window, width, height);
			meanDifference = meanPixelDifference (pixels, *reference);
			return meanDifference < kLinuxDifferenceLimit;
		});
	EXPECT_EQ (view->removed (), kResultOk);
	view->setFrame (nullptr);

	if (!linuxSnapshot || !*linuxSnapshot)
		GTEST_SKIP () << "no Linux snapshot to compare with (VELUNE_LINUX_SNAPSHOT)";
	ASSERT_TRUE (comparable) << linuxSnapshot << " is missing or not of the editor's size";

	// Keep the Windows picture beside the Linux one for a look.
	VSTGUI::PixelImage windowsPicture (width, height);
	for (size_t i = 0; i < pixels.size (); ++i)
		windowsPicture.data ()[i] = 0xff000000u | pixels[i];
	fs::path picture = fs::u8path (linuxSnapshot);
	picture.replace_filename ("windows-editor.png");
	std::string png;
	ASSERT_TRUE (windowsPicture.encodePNG (png));
	std::ofstream (picture, std::ios::binary) << png;

	RecordProperty ("mean_pixel_difference", std::to_string (meanDifference));
	std::printf ("mean pixel difference to the Linux snapshot: %.3f of 255\n", meanDifference);
	EXPECT_LT (meanDifference, kLinuxDifferenceLimit);
}

} // namespace
} // namespace VeluneTest
