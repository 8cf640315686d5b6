// The built bundle's editor in a real X server, as a host opens it: a window in the host's
// window, knobs turned and the about button clicked with synthetic mouse input.
#include "editorlayout.h"
#include "hostorders.h"
#include "pluginmodule.h"
#include "plugininstance.h"
#include "plugparams.h"
#include "runprogram.h"
#include "scopedenvironment.h"
#include "support/fixturefolder.h"
#include "support/x11testhost.h"
#include "vstgui/lib/coptionmenu.h"
#include "vstgui/lib/pixelimage.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

namespace VeluneTest {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Event = velune::hostkit::RecordingComponentHandler::Event;
using Kind = velune::hostkit::RecordingComponentHandler::Kind;

using VSTGUI::CPoint;
using VSTGUI::CRect;

using VeluneTest::zoomed;

CPoint zoomed (CPoint point, double zoom)
{
	return CPoint (point.x * zoom, point.y * zoom);
}

class BundleEditorTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		ASSERT_TRUE (xvfb.isRunning ()) << "Xvfb could not be started (package xvfb)";
		host = std::make_unique<X11TestHost> (static_cast<int> (layout.editorSize ().x),
		                                      static_cast<int> (layout.editorSize ().y));
		std::string error;
		module = velune::hostkit::PluginModule::load (VELUNE_BUNDLE_DIR, error);
		ASSERT_TRUE (module) << error;
		instance = velune::hostkit::PluginInstance::create (module->factory (), &hostApplication, error);
		ASSERT_TRUE (instance) << error;
	}
	void TearDown () override
	{
		instance.reset ();
		module.reset ();
		host.reset ();
	}

	/** Opens the editor in the host's window of its size and maps it, as a host does;
	    returns once it is drawn. */
	xcb_window_t open (IPlugView& view)
	{
		ViewRect size;
		EXPECT_EQ (view.getSize (&size), kResultTrue);
		host->resizeParent (size.getWidth (), size.getHeight ());
		view.setFrame (host.get ());
		EXPECT_EQ (view.attached (host->parentHandle (), kPlatformTypeX11EmbedWindowID), kResultOk);
		auto children = host->children ();
		EXPECT_EQ (children.size (), 1u);
		if (children.empty ())
			return 0;
		host->map (children[0]);
		EXPECT_TRUE (runUntil ([&] {
			int width = 0, height = 0;
			auto pixels = host->capture (children[0], width, height);
			return std::set<uint32_t> (pixels.begin (), pixels.end ()).size () > 100;
		})) << "drawn, not blank";
		return children[0];
	}
	void click (xcb_window_t window, CPoint where)
	{
		host->moveTo (window, static_cast<int> (where.x), static_cast<int> (where.y));
		host->pressButton (1);
		host->releaseButton (1);
		host->runFor (60);
	}
	/** Pixels of `area` brighter than the editor's dark background. */
	int brightPixels (xcb_window_t window, const CRect& area)
	{
		int width = 0, height = 0;
		auto pixels = host->capture (window, width, height);
		int count = 0;
		for (int y = static_cast<int> (area.top); y < area.bottom && y < height; ++y)
			for (int x = static_cast<int> (area.left); x < area.right && x < width; ++x)
			{
				uint32_t p = pixels[static_cast<size_t> (y * width + x)];
				count += ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) > 300;
			}
		return count;
	}
	/** Pixels of `area` in the warm accent colour, drawn or as a translucent fill. */
	int warmPixels (xcb_window_t window, const CRect& area)
	{
		int count = 0;
		for (uint32_t p : pixelsOf (window, area))
		{
			const int red = (p >> 16) & 0xff, green = (p >> 8) & 0xff, blue = p & 0xff;
			count += red > blue + 30 && red > green + 20 && green > blue;
		}
		return count;
	}
	std::vector<uint32_t> pixelsOf (xcb_window_t window, const CRect& area)
	{
		return host->captureArea (window, static_cast<int> (area.left), static_cast<int> (area.top),
		                          static_cast<int> (area.right), static_cast<int> (area.bottom));
	}
	bool runUntil (const std::function<bool ()>& done) { return host->runUntil (done); }
	const std::vector<Event>& edits () { return instance->componentHandler ().events (); }
	/** Drags the knob at `knob` (window pixels) up by `pixels`; the value the host got last. */
	double dragUp (xcb_window_t window, CPoint knob, int pixels)
	{
		instance->componentHandler ().clear ();
		host->moveTo (window, static_cast<int> (knob.x), static_cast<int> (knob.y));
		host->pressButton (1);
		host->runFor (40);
		host->moveTo (window, static_cast<int> (knob.x), static_cast<int> (knob.y) - pixels);
		host->runFor (40);
		host->releaseButton (1);
		runUntil ([&] { return !edits ().empty () && edits ().back ().kind == Kind::EndEdit; });
		return edits ().size () >= 2 ? edits ()[edits ().size () - 2].value : -1.;
	}
	/** Waits until the window is `width` x `height` and drawn anew at that size. */
	bool runUntilDrawnAt (xcb_window_t window, int width, int height)
	{
		Picture before;
		return runUntil ([&] {
			const Picture now = host->picture (window);
			const bool settled = now.width == width && now.height == height && !now.pixels.empty () &&
			                     now.pixels == before.pixels;
			before = now;
			return settled;
		});
	}

	EditorLayout layout {std::string (VELUNE_BUNDLE_DIR) + "/Contents/Resources/plug.uidesc"};
	/** The user's configuration folder, where the editor keeps its settings: a fresh one. */
	FixtureFolder configHome;
	velune::testing::ScopedEnvironment configHomeVariable {"XDG_CONFIG_HOME", configHome.path ()};
	XvfbServer xvfb;
	std::unique_ptr<X11TestHost> host;
	HostApplication hostApplication;
	std::unique_ptr<velune::hostkit::PluginModule> module;
	std::unique_ptr<velune::hostkit::PluginInstance> instance;
};

TEST_F (BundleEditorTest, EditorWorksInBothDirectionsAndReopens)
{
	IEditController& controller = *instance->controller ();
	IPtr<IPlugView> view = owned (controller.createView (ViewType::kEditor));
	ASSERT_TRUE (view);
	ViewRect size;
	ASSERT_EQ (view->getSize (&size), kResultTrue);
	EXPECT_EQ (size.getWidth (), layout.editorSize ().x);
	EXPECT_EQ (size.getHeight (), layout.editorSize ().y);
	xcb_window_t window = open (*view);
	ASSERT_NE (window, 0u);

	ASSERT_EQ (host->sizeOf (window).getWidth (), layout.editorSize ().x);
	ASSERT_EQ (host->sizeOf (window).getHeight (), layout.editorSize ().y);

	// turn Mix up by a fifth of its range
	instance->componentHandler ().clear ();
	const CPoint mixKnob = layout.control ("CKnob", "Mix").getCenter ();
	host->moveTo (window, static_cast<int> (mixKnob.x), static_cast<int> (mixKnob.y));
	host->pressButton (1);
	host->runFor (40);
	host->moveTo (window, static_cast<int> (mixKnob.x), static_cast<int> (mixKnob.y) - 40);
	host->runFor (40);
	host->releaseButton (1);
	runUntil ([&] { return !edits ().empty () && edits ().back ().kind == Kind::EndEdit; });
	ASSERT_GE (edits ().size (), 3u);
	EXPECT_EQ (edits ().front ().kind, Kind::BeginEdit);
	EXPECT_EQ (edits ().front ().id, kMixId);
	EXPECT_EQ (edits ().back ().kind, Kind::EndEdit);
	EXPECT_EQ (edits ().back ().id, kMixId);
	EXPECT_NEAR (edits ()[edits ().size () - 2].value, 0.7, 1e-6);
	EXPECT_NEAR (controller.getParamNormalized (kMixId), 0.7, 1e-6);

	// the about button shows and hides the version line, and edits no parameter
	instance->componentHandler ().clear ();
	EXPECT_LT (brightPixels (window, layout.aboutLabel ()), 5);
	click (window, layout.aboutButton ().getCenter ());
	EXPECT_TRUE (runUntil ([&] { return brightPixels (window, layout.aboutLabel ()) > 50; }));
	click (window, layout.aboutButton ().getCenter ());
	EXPECT_TRUE (runUntil ([&] { return brightPixels (window, layout.aboutLabel ()) < 5; }));
	EXPECT_TRUE (edits ().empty ());

	// automation moves the Level display
	auto levelBefore = pixelsOf (window, layout.control ("CParamDisplay", "Level"));
	controller.setParamNormalized (kLevelId, 0.);
	EXPECT_TRUE (runUntil (
	    [&] { return pixelsOf (window, layout.control ("CParamDisplay", "Level")) != levelBefore; }));

	EXPECT_EQ (view->removed (), kResultOk);
	EXPECT_TRUE (host->children ().empty ());
	EXPECT_EQ (host->eventHandlerCount (), 0u);
	EXPECT_EQ (host->timerCount (), 0u);

	// open again, then close for good
	window = open (*view);
	ASSERT_NE (window, 0u);
	EXPECT_LT (brightPixels (window, layout.aboutLabel ()), 5) << "the about panel starts off again";
	EXPECT_EQ (view->removed (), kResultOk);
	view->setFrame (nullptr);
}

TEST_F (BundleEditorTest, OpensAndClosesTwentyTimesWhileAutomationArrives)
{
	IEditController& controller = *instance->controller ();
	for (int round = 0; round < 20; ++round)
	{
		SCOPED_TRACE ("round " + std::to_string (round));
		IPtr<IPlugView> view = owned (controller.createView (ViewType::kEditor));
		ASSERT_TRUE (view);
		view->setFrame (host.get ());
		ASSERT_EQ (view->attached (host->parentHandle (), kPlatformTypeX11EmbedWindowID), kResultOk);
		auto children = host->children ();
		ASSERT_EQ (children.size (), 1u);
		host->map (children[0]);
		// Automation of every parameter while the editor draws.
		for (int step = 0; step < 4; ++step)
		{
			for (ParamID id = 0; id < kNumPlugParams; ++id)
				controller.setParamNormalized (id, ((round + step + id) % 10) / 9.0);
			host->runFor (10);
		}
		EXPECT_EQ (view->removed (), kResultOk);
		view->setFrame (nullptr);
		EXPECT_TRUE (host->children ().empty ());
		EXPECT_EQ (host->eventHandlerCount (), 0u);
		EXPECT_EQ (host->timerCount (), 0u);
	}
	EXPECT_TRUE (edits ().empty ()) << "automation is no edit";
}

TEST_F (BundleEditorTest, EnvelopeFollowsAutomationAndGreysWithBypass)
{
	IEditController& controller = *instance->controller ();
	IPtr<IPlugView> view = owned (controller.createView (ViewType::kEditor));
	ASSERT_TRUE (view);
	xcb_window_t window = open (*view);
	ASSERT_NE (window, 0u);
	const CRect envelope = layout.envelopeDisplay ();
	EXPECT_TRUE (runUntil ([&] { return warmPixels (window, envelope) > 500; }))
	    << "the swell at the default settings";

	const auto before = pixelsOf (window, envelope);
	controller.setParamNormalized (kRvbTimeId, 1.);
	EXPECT_TRUE (runUntil ([&] { return pixelsOf (window, envelope) != before; })) << "a longer swell";
	EXPECT_GT (warmPixels (window, envelope), 500);

	controller.setParamNormalized (kBypassId, 1.);
	EXPECT_TRUE (runUntil ([&] { return warmPixels (window, envelope) == 0; })) << "greyed";
	EXPECT_EQ (view->removed (), kResultOk);
	view->setFrame (nullptr);
}

TEST_F (BundleEditorTest, TheHostResizesItAndItStaysSharpAndWorking)
{
	IEditController& controller = *instance->controller ();
	IPtr<IPlugView> view = owned (controller.createView (ViewType::kEditor));
	ASSERT_TRUE (view);
	EXPECT_EQ (view->canResize (), kResultTrue);
	xcb_window_t window = open (*view);
	ASSERT_NE (window, 0u);
	const Picture atFull = host->picture (window);
	ASSERT_EQ (atFull.width, 640);

	// 200 %, as the user drags the host window's corner: what velune-snapshot --scale 2 draws
	ViewRect size = host->resizeWindow (*view, 1280, 984);
	EXPECT_EQ (size.getWidth (), 1280);
	ASSERT_TRUE (runUntilDrawnAt (window, 1280, 984));
	const Picture atDouble = host->picture (window);
	FixtureFolder folder;
	const auto snapshot = velune::testing::runProgram (VELUNE_SNAPSHOT, {"--scale", "2", folder.file ("2x.png")});
	ASSERT_EQ (snapshot.exitCode, 0) << snapshot.output;
	auto image = VSTGUI::PixelImage::readPNG (folder.file ("2x.png"));
	ASSERT_NE (image, nullptr);
	Picture snapshotPicture {image->getWidth (), image->getHeight (), {}};
	for (int y = 0; y < image->getHeight (); ++y)
		for (int x = 0; x < image->getWidth (); ++x)
			snapshotPicture.pixels.push_back (image->rgb (x, y));
	EXPECT_LT (meanDifference (atDouble, snapshotPicture), 1.) << "the window draws what the snapshot draws";

	// sharp: edges as steep as at 100 %, twice as steep as a stretched picture's, where the
	// Bypass switch, a knob and the about button lie
	const Picture stretched = stretchedTwice (atFull);
	for (const CRect& area : {layout.control ("CTextButton", "Bypass"), layout.control ("CKnob", "Mix"),
	                          layout.aboutButton ()})
	{
		const double sharp = edgeSharpness (atDouble, zoomed (area, 2.));
		const double blurred = edgeSharpness (stretched, zoomed (area, 2.));
		EXPECT_GT (sharp, 1.5 * blurred) << area.left << ", " << area.top;
		RecordProperty ("sharpness_" + std::to_string (static_cast<int> (area.left)),
		                std::to_string (sharp / blurred));
	}

	// 150 %: a knob follows the mouse at its zoomed place, 60 pixels up a fifth of its range
	size = host->resizeWindow (*view, 961, 739);
	EXPECT_EQ (size.getWidth (), 961);
	size = host->resizeWindow (*view, 960, 740);
	EXPECT_EQ (size.getHeight (), 738);
	ASSERT_TRUE (runUntilDrawnAt (window, 960, 738));
	const CPoint mixKnob = layout.control ("CKnob", "Mix").getCenter ();
	EXPECT_NEAR (dragUp (window, zoomed (mixKnob, 1.5), 60), 0.7, 1e-6);

	// 50 %: 20 pixels up
	size = host->resizeWindow (*view, 320, 246);
	ASSERT_TRUE (runUntilDrawnAt (window, 320, 246));
	EXPECT_NEAR (dragUp (window, zoomed (mixKnob, 0.5), 20), 0.9, 1e-6);
	EXPECT_TRUE (host->resizeRequests.empty ()) << "onSize never asks the host for a size";

	EXPECT_EQ (view->removed (), kResultOk);
	view->setFrame (nullptr);
}

TEST_F (BundleEditorTest, WholeInTheHostsWindowWhateverTheOrderOfItsCalls)
{
	IEditController& controller = *instance->controller ();
	for (const HostOrder& order : kHostOrders)
	{
		SCOPED_TRACE (order.what);
		// on Linux the editor runs on the frame's run loop, which it needs when attached
		if (framedAfterAttach (order))
			continue;
		host = std::make_unique<X11TestHost> ();
		IPtr<IPlugView> view = owned (controller.createView (ViewType::kEditor));
		ASSERT_TRUE (view);
		playHostOrder (order, *host, *view, kPlatformTypeX11EmbedWindowID);
		ASSERT_FALSE (HasFatalFailure ());
		const auto children = host->children ();
		ASSERT_EQ (children.size (), 1u);
		host->map (children[0]);
		const ViewRect expected = sizeAtZoom (layout.editorSize (), order.zoom);
		expectWhole (*host, children[0], expected, layout.aboutButton (), layout.aboutLabel (), order.zoom);
		expectReportedSize (*view, expected);
		EXPECT_EQ (view->removed (), kResultOk);
		view->setFrame (nullptr);
	}
}

TEST_F (BundleEditorTest, ThePickedSizeIsAskedOfTheHost)
{
	IEditController& controller = *instance->controller ();
	IPtr<IPlugView> view = owned (controller.createView (ViewType::kEditor));
	ASSERT_TRUE (view);
	xcb_window_t window = open (*view);
	ASSERT_NE (window, 0u);

	// the menu opens where the background is right-clicked, not on a control
	const VSTGUI::GenericOptionMenuTheme theme;
	const CPoint where (30., 255.);
	const CRect menuArea (where.x, where.y, where.x + 60., where.y + 5 * theme.itemHeight);
	const auto withoutMenu = pixelsOf (window, menuArea);
	const CPoint mixKnob = layout.control ("CKnob", "Mix").getCenter ();
	// (the knob's own menu opens at the knob; a left click closes it)
	host->click (window, static_cast<int> (mixKnob.x), static_cast<int> (mixKnob.y), 3);
	host->runFor (100);
	EXPECT_EQ (pixelsOf (window, menuArea), withoutMenu);
	host->click (window, static_cast<int> (where.x), static_cast<int> (where.y));
	host->runFor (100);
	host->click (window, static_cast<int> (where.x), static_cast<int> (where.y), 3);
	ASSERT_TRUE (runUntil ([&] { return pixelsOf (window, menuArea) != withoutMenu; })) << "no menu";

	// "150 %", the fourth size
	const CPoint item (where.x + 40., where.y + theme.boxPadding + 3.5 * theme.itemHeight);
	host->click (window, static_cast<int> (item.x), static_cast<int> (item.y));
	ASSERT_TRUE (runUntil ([&] { return !host->resizeRequests.empty (); }));
	EXPECT_EQ (host->resizeRequests.back ().getWidth (), 960);
	EXPECT_EQ (host->resizeRequests.back ().getHeight (), 738);
	EXPECT_TRUE (runUntilDrawnAt (window, 960, 738));
	EXPECT_TRUE (edits ().empty ()) << "no parameter was touched";
	EXPECT_EQ (view->removed (), kResultOk);
	view->setFrame (nullptr);

	// remembered for this user: a new editor opens at 150 %, unless the file is garbled
	const std::string settingsFile = "Olvana Soft/Olvana Velune/settings.ini";
	std::ifstream settings (configHome.file (settingsFile));
	const std::string text ((std::istreambuf_iterator<char> (settings)), std::istreambuf_iterator<char> ());
	EXPECT_NE (text.find ("\nsize=150\n"), std::string::npos) << text;
	auto widthOfNewEditor = [&] {
		IPtr<IPlugView> another = owned (controller.createView (ViewType::kEditor));
		ViewRect size;
		another->getSize (&size);
		return size.getWidth ();
	};
	EXPECT_EQ (widthOfNewEditor (), 960);
	configHome.writeText (settingsFile, std::string ("[editor]\nsize=\xff\xfe", 17));
	EXPECT_EQ (widthOfNewEditor (), 640);
}

} // namespace
} // namespace VeluneTest
