// The editor in a real X server: embedding, the host's run loop, synthetic mouse input.
#include "support/editorfixture.h"
#include "support/x11testhost.h"

#include "vstgui/lib/controls/cbuttons.h"
#include "vstgui/plugin-bindings/x11eventpump.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <thread>

namespace VeluneTest {
namespace {

using namespace VSTGUI;
using Steinberg::kPlatformTypeX11EmbedWindowID;
using Steinberg::kResultFalse;
using Steinberg::kResultOk;

class X11EditorTest : public EditorTest
{
protected:
	void SetUp () override
	{
		ASSERT_TRUE (xvfb.isRunning ()) << "Xvfb could not be started (package xvfb)";
		host = std::make_unique<X11TestHost> ();
		writeDescription ();
	}
	void TearDown () override { host.reset (); }

	/** Attaches `editor` to the host and maps its window, as a host does (after asking for
	    the editor's size). */
	xcb_window_t attach (VST3Editor& editor)
	{
		Steinberg::ViewRect size;
		editor.getSize (&size);
		editor.setFrame (host.get ());
		EXPECT_EQ (editor.attached (host->parentHandle (), kPlatformTypeX11EmbedWindowID), kResultOk);
		auto children = host->children ();
		EXPECT_FALSE (children.empty ());
		xcb_window_t window = children.empty () ? 0 : children.back ();
		host->map (window);
		EXPECT_TRUE (host->runUntil ([&] { return pixelAt (window, 5, 5) == kBackColor; })) << "drawn";
		return window;
	}
	/** A drag with the left button; returns once the gesture's end has reached the host. */
	void drag (xcb_window_t window, CPoint from, CPoint to)
	{
		const size_t before = handler.calls.size ();
		host->moveTo (window, static_cast<int> (from.x), static_cast<int> (from.y));
		host->pressButton (1);
		host->runFor (40);
		host->moveTo (window, static_cast<int> (to.x), static_cast<int> (to.y));
		host->runFor (40);
		host->releaseButton (1);
		EXPECT_TRUE (host->runUntil ([&] {
			return handler.calls.size () > before && handler.calls.back ().rfind ("end ", 0) == 0;
		})) << "the drag ends";
	}
	uint32_t pixelAt (xcb_window_t window, int x, int y)
	{
		int width = 0, height = 0;
		auto pixels = host->capture (window, width, height);
		return x < width && y < height ? pixels[static_cast<size_t> (y * width + x)] : 0xdeadbeef;
	}

	XvfbServer xvfb;
	std::unique_ptr<X11TestHost> host;
};

TEST_F (X11EditorTest, AttachEmbedsAnUnmappedXEmbedChildAndHooksIntoTheRunLoop)
{
	auto editor = makeEditor ();
	EXPECT_EQ (editor->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), Steinberg::kResultTrue);
	EXPECT_EQ (editor->isPlatformTypeSupported (Steinberg::kPlatformTypeHWND), kResultFalse);
	editor->setFrame (host.get ());
	EXPECT_EQ (editor->attached (host->parentHandle (), Steinberg::kPlatformTypeHWND), kResultFalse);

	for (int round = 0; round < 2; ++round)
	{
		ASSERT_EQ (editor->attached (host->parentHandle (), kPlatformTypeX11EmbedWindowID), kResultOk);
		EXPECT_EQ (editor->attached (host->parentHandle (), kPlatformTypeX11EmbedWindowID), kResultFalse)
		    << "already attached";
		EXPECT_EQ (host->eventHandlerCount (), 1u);
		EXPECT_EQ (host->timerIntervals (), std::vector<Steinberg::Linux::TimerInterval> {16});
		auto children = host->children ();
		ASSERT_EQ (children.size (), 1u);
		auto connection = host->getConnection ();
		auto attributes = xcb_get_window_attributes_reply (
		    connection, xcb_get_window_attributes (connection, children[0]), nullptr);
		ASSERT_NE (attributes, nullptr);
		EXPECT_EQ (attributes->map_state, XCB_MAP_STATE_UNMAPPED) << "the host maps it";
		std::free (attributes);
		auto geometry = xcb_get_geometry_reply (connection, xcb_get_geometry (connection, children[0]), nullptr);
		ASSERT_NE (geometry, nullptr);
		EXPECT_EQ (geometry->width, 300);
		EXPECT_EQ (geometry->height, 200);
		std::free (geometry);

		auto atom = xcb_intern_atom_reply (connection, xcb_intern_atom (connection, 0, 12, "_XEMBED_INFO"), nullptr);
		ASSERT_NE (atom, nullptr);
		auto property = xcb_get_property_reply (
		    connection, xcb_get_property (connection, 0, children[0], atom->atom, atom->atom, 0, 2), nullptr);
		std::free (atom);
		ASSERT_NE (property, nullptr);
		ASSERT_EQ (xcb_get_property_value_length (property), 8);
		auto info = static_cast<const uint32_t*> (xcb_get_property_value (property));
		EXPECT_EQ (info[0], 0u) << "XEmbed version";
		EXPECT_EQ (info[1], 1u) << "XEMBED_MAPPED";
		std::free (property);

		host->runFor (50);
		EXPECT_EQ (editor->removed (), kResultOk);
		EXPECT_EQ (host->eventHandlerCount (), 0u);
		EXPECT_EQ (host->timerCount (), 0u);
		EXPECT_TRUE (host->children ().empty ());
		EXPECT_FALSE (editor->isOpen ());
	}
	EXPECT_EQ (editor->removed (), kResultFalse);
}

TEST_F (X11EditorTest, MouseInputEditsParametersAndTheWindowFollowsTheHost)
{
	auto editor = makeEditor ();
	xcb_window_t window = attach (*editor);
	int width = 0, height = 0;
	auto pixels = host->capture (window, width, height);
	ASSERT_EQ (pixels.size (), 300u * 200u);
	EXPECT_GT (std::set<uint32_t> (pixels.begin (), pixels.end ()).size (), 10u) << "not blank";

	drag (window, {40, 40}, {40, 20});
	ASSERT_FALSE (handler.calls.empty ());
	EXPECT_EQ (handler.calls.front (), "begin 1");
	EXPECT_EQ (handler.calls.back (), "end 1");
	EXPECT_NEAR (controller->getParamNormalized (TestController::kGainId), 0.85, 1e-6);

	handler.calls.clear ();
	host->moveTo (window, 110, 15);
	host->pressButton (1);
	host->releaseButton (1);
	EXPECT_TRUE (host->runUntil ([&] { return handler.calls.size () >= 3; }));
	EXPECT_EQ (handler.calls, (std::vector<std::string> {"begin 0", "perform 0 1.00", "end 0"}));
	EXPECT_TRUE (host->runUntil ([&] { return pixelAt (window, 120, 15) == kSwitchOnColor; }));

	handler.calls.clear ();
	host->moveTo (window, 40, 40);
	host->pressButton (5); // wheel down
	host->releaseButton (5);
	EXPECT_TRUE (host->runUntil ([&] { return handler.calls.size () >= 3; }));
	EXPECT_NEAR (controller->getParamNormalized (TestController::kGainId), 0.75, 1e-6);

	controller->setParamNormalized (TestController::kSwitchId, 0.); // automation
	EXPECT_TRUE (host->runUntil ([&] { return pixelAt (window, 120, 15) == kSwitchOffColor; }));
	EXPECT_FLOAT_EQ (viewsOfType<COnOffButton> (*editor)[0]->getValue (), 0.f);

	EXPECT_EQ (editor->removed (), kResultOk);
}

TEST_F (X11EditorTest, TwoEditorsLiveSideBySide)
{
	auto first = makeEditor ();
	auto second = makeEditor ();
	xcb_window_t firstWindow = attach (*first);
	xcb_window_t secondWindow = attach (*second);
	ASSERT_NE (firstWindow, secondWindow);
	EXPECT_EQ (host->eventHandlerCount (), 2u);
	EXPECT_EQ (host->timerCount (), 2u);

	drag (secondWindow, {40, 40}, {40, 60});
	EXPECT_NEAR (controller->getParamNormalized (TestController::kGainId), 0.65, 1e-6);
	EXPECT_TRUE (host->runUntil ([&] {
		return std::fabs (viewsOfType<CControl> (*first)[0]->getValue () - 0.65f) < 1e-6f;
	})) << "the other editor follows";

	EXPECT_EQ (first->removed (), kResultOk);
	EXPECT_TRUE (host->runUntil ([&] { return host->children ().size () == 1u; }));
	EXPECT_EQ (second->removed (), kResultOk);
	EXPECT_EQ (host->eventHandlerCount (), 0u);
}

TEST_F (X11EditorTest, ContentScaleEnlargesTheWindowAndTheDrawing)
{
	auto editor = makeEditor ();
	xcb_window_t window = attach (*editor);
	Steinberg::IPtr<Steinberg::IPlugViewContentScaleSupport> scaling;
	ASSERT_EQ (editor->queryInterface (Steinberg::IPlugViewContentScaleSupport::iid,
	                                   reinterpret_cast<void**> (&scaling)),
	           kResultOk);
	for (float unusable : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN (),
	                       std::numeric_limits<float>::infinity ()})
		EXPECT_EQ (scaling->setContentScaleFactor (unusable), Steinberg::kInvalidArgument);
	EXPECT_TRUE (host->resizeRequests.empty ());
	EXPECT_EQ (scaling->setContentScaleFactor (2.f), Steinberg::kResultTrue);
	scaling = nullptr;
	ASSERT_EQ (host->resizeRequests.size (), 1u);
	EXPECT_EQ (host->resizeRequests[0].getWidth (), 600);
	EXPECT_EQ (host->resizeRequests[0].getHeight (), 400);
	EXPECT_TRUE (host->runUntil ([&] {
		return pixelAt (window, 240, 30) == kSwitchOffColor && pixelAt (window, 210, 250) == kPanelColor;
	}));

	drag (window, {80, 80}, {80, 40}); // 20 editor pixels up
	EXPECT_NEAR (controller->getParamNormalized (TestController::kGainId), 0.85, 1e-6);
	EXPECT_EQ (editor->removed (), kResultOk);
}

TEST_F (X11EditorTest, ASizeIsTakenWhenTheHostGrantsIt)
{
	auto editor = makeEditor ();
	xcb_window_t window = attach (*editor);
	auto width = [&] {
		Steinberg::ViewRect size;
		editor->getSize (&size);
		return size.getWidth ();
	};
	// the window's size as the X server has it, once it has caught up
	auto windowWidthBecomes = [&] (int expected) {
		return host->runUntil ([&] { return host->sizeOf (window).getWidth () == expected; });
	};

	host->resizeAnswer = X11TestHost::ResizeAnswer::refuse;
	editor->setZoomFactor (2.);
	ASSERT_EQ (host->resizeRequests.size (), 1u);
	EXPECT_EQ (host->resizeRequests[0].getWidth (), 600);
	EXPECT_EQ (width (), 300) << "refused: the size stays";
	EXPECT_EQ (editor->getZoomFactor (), 1.) << "and so does the choice";

	host->resizeAnswer = X11TestHost::ResizeAnswer::resizeWithoutOnSize;
	editor->setZoomFactor (2.);
	EXPECT_EQ (width (), 600) << "granted without onSize: taken";
	EXPECT_EQ (editor->getZoomFactor (), 2.);
	EXPECT_TRUE (windowWidthBecomes (600));

	host->resizeAnswer = X11TestHost::ResizeAnswer::resize;
	editor->setZoomFactor (1.5);
	EXPECT_EQ (width (), 450);
	EXPECT_TRUE (windowWidthBecomes (450));
	EXPECT_EQ (editor->removed (), kResultOk);
}

TEST_F (X11EditorTest, AnIdlePumpDrivesTheWindowInsteadOfTheRunLoop)
{
	auto editor = makeEditor ();
	IdleEventPump pump;
	editor->setEventPump (&pump);
	editor->setFrame (host.get ());
	ASSERT_EQ (editor->attached (host->parentHandle (), kPlatformTypeX11EmbedWindowID), kResultOk);
	EXPECT_TRUE (pump.isStarted ());
	EXPECT_EQ (host->eventHandlerCount (), 0u) << "the host's run loop is not used";
	EXPECT_EQ (host->timerCount (), 0u);
	ASSERT_EQ (host->children ().size (), 1u);
	const xcb_window_t window = host->children ()[0];
	host->map (window);

	// the host's idle calls, every 5 ms; nothing happens between them
	auto idleFor = [&pump] (int milliseconds) {
		for (int elapsed = 0; elapsed < milliseconds; elapsed += 5)
		{
			pump.idle ();
			std::this_thread::sleep_for (std::chrono::milliseconds (5));
		}
	};
	auto idleUntil = [&idleFor] (const std::function<bool ()>& done) {
		return pollUntil (done, [&] { idleFor (5); });
	};
	EXPECT_TRUE (idleUntil ([&] { return pixelAt (window, 5, 5) == kBackColor; }));
	host->moveTo (window, 40, 40);
	host->pressButton (1);
	idleFor (40);
	host->moveTo (window, 40, 20);
	idleFor (40);
	host->releaseButton (1);
	EXPECT_TRUE (idleUntil ([&] {
		return std::fabs (controller->getParamNormalized (TestController::kGainId) - 0.85) < 1e-6;
	})) << controller->getParamNormalized (TestController::kGainId);

	controller->setParamNormalized (TestController::kSwitchId, 1.); // automation
	EXPECT_TRUE (idleUntil ([&] { return pixelAt (window, 120, 15) == kSwitchOnColor; }));

	EXPECT_EQ (editor->removed (), kResultOk);
	EXPECT_FALSE (pump.isStarted ());
	pump.idle (); // after the window is gone: nothing to call
	EXPECT_TRUE (host->children ().empty ());
}

TEST_F (X11EditorTest, AttachFailsCleanlyWithoutRunLoopOrWithABadParent)
{
	int panels = 0;
	controller->subControllerFactory = [&] (const std::string&) {
		return new CountingController (panels);
	};
	auto editor = makeEditor ();
	EXPECT_EQ (editor->attached (host->parentHandle (), kPlatformTypeX11EmbedWindowID), kResultFalse)
	    << "no frame, so no run loop";
	editor->setFrame (host.get ());
	EXPECT_EQ (editor->attached (reinterpret_cast<void*> (0x7fffff), kPlatformTypeX11EmbedWindowID),
	           kResultFalse);
	EXPECT_TRUE (host->children ().empty ());
	EXPECT_EQ (host->eventHandlerCount (), 0u);
	EXPECT_FALSE (editor->isOpen ());
	EXPECT_EQ (panels, 0);
	EXPECT_EQ (editor->attached (host->parentHandle (), kPlatformTypeX11EmbedWindowID), kResultOk);
	EXPECT_EQ (panels, 1);
	EXPECT_EQ (editor->removed (), kResultOk);
	EXPECT_EQ (panels, 0);
}

} // namespace
} // namespace VeluneTest
