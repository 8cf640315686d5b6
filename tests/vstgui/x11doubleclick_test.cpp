// Double-clicks as the X server delivers them (XTest, server time stamps): two presses of
// the left button close together in time and place set a knob to its parameter's default;
// presses too far apart in time or in place are two single clicks.
#include "support/editorfixture.h"
#include "support/x11testhost.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace VeluneTest {
namespace {

using Calls = std::vector<std::string>;

class X11DoubleClickTest : public EditorTest
{
protected:
	void SetUp () override
	{
		ASSERT_TRUE (xvfb.isRunning ()) << "Xvfb could not be started (package xvfb)";
		host = std::make_unique<X11TestHost> ();
		writeDescription ();
	}
	void TearDown () override { host.reset (); }

	struct Click
	{
		int x, y;
	};
	/** A fresh editor on Gain at 0.2 gets two clicks through the X server, `pause`
	    milliseconds apart; the edits the host received then. */
	Calls twoClicks (Click first, Click second, int pause)
	{
		controller->setParamNormalized (TestController::kGainId, 0.2);
		handler.calls.clear ();
		auto editor = makeEditor ();
		editor->setFrame (host.get ());
		EXPECT_EQ (editor->attached (host->parentHandle (), Steinberg::kPlatformTypeX11EmbedWindowID),
		           Steinberg::kResultOk);
		const auto children = host->children ();
		if (children.size () != 1)
			return {"no window"};
		const xcb_window_t window = children[0];
		host->map (window);

		host->moveTo (window, first.x, first.y);
		host->pressButton (1);
		host->releaseButton (1);
		if (pause > 0)
		{
			EXPECT_TRUE (host->runUntil ([&] { return handler.calls.size () == 2; })) << "the first click";
			host->runFor (pause);
		}
		host->moveTo (window, second.x, second.y);
		host->pressButton (1);
		host->releaseButton (1);
		// each click, single or double, ends its edit
		EXPECT_TRUE (host->runUntil (
		    [&] { return std::count (handler.calls.begin (), handler.calls.end (), "end 1") == 2; }));
		editor->removed ();
		editor->setFrame (nullptr);
		return handler.calls;
	}

	XvfbServer xvfb;
	std::unique_ptr<X11TestHost> host;
};

TEST_F (X11DoubleClickTest, TwoPressesCloseInTimeAndPlaceSetTheDefault)
{
	// the Gain knob lies at 10..70, 10..70; a hand moves a little between the presses
	EXPECT_EQ (twoClicks ({35, 45}, {37, 44}, 0),
	           (Calls {"begin 1", "end 1", "begin 1", "perform 1 0.75", "end 1"}));
	EXPECT_NEAR (controller->getParamNormalized (TestController::kGainId), 0.75, 1e-6);
}

TEST_F (X11DoubleClickTest, PressesTooFarApartAreTwoClicks)
{
	const struct
	{
		const char* name;
		Click first, second;
		int pause;
	} cases[] = {
	    {"10 pixels to the right", {35, 45}, {45, 45}, 0},
	    {"10 pixels lower", {35, 45}, {35, 55}, 0},
	    {"a second later", {35, 45}, {35, 45}, 1000},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ (twoClicks (c.first, c.second, c.pause), (Calls {"begin 1", "end 1", "begin 1", "end 1"}))
		    << c.name;
		EXPECT_NEAR (controller->getParamNormalized (TestController::kGainId), 0.2, 1e-6) << c.name;
	}
}

} // namespace
} // namespace VeluneTest
