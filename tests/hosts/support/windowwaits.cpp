#include "windowwaits.h"

#include "polluntil.h"

#include <unistd.h>

namespace velune {
namespace testing {

namespace {

void step ()
{
	usleep (20000);
}

} // namespace

xcb_window_t waitForWindow (VeluneTest::X11TestHost& desktop, const std::string& titlePart,
                            const std::string& instance, int timeoutMs)
{
	xcb_window_t found = XCB_NONE;
	pollUntil (
	    [&] {
		    for (xcb_window_t window : desktop.windowsTitled (titlePart))
			    if (desktop.classOf (window).compare (0, instance.size (), instance) == 0 &&
			        desktop.isViewable (window))
				    found = window;
		    return found != XCB_NONE;
	    },
	    step, timeoutMs);
	return found;
}

bool waitUntilShowing (VeluneTest::X11TestHost& desktop, xcb_window_t window,
                       const VeluneTest::Picture& expected, double& difference, int timeoutMs)
{
	return pollUntil (
	    [&] {
		    const VeluneTest::Picture shown = desktop.picture (window);
		    difference = shown.width == expected.width && shown.height == expected.height
		                     ? VeluneTest::meanDifference (shown, expected)
		                     : 255.;
		    return difference < 1.;
	    },
	    step, timeoutMs);
}

bool waitUntilGone (VeluneTest::X11TestHost& desktop, const std::string& titlePart, int timeoutMs)
{
	return pollUntil ([&] { return desktop.windowsTitled (titlePart).empty (); }, step, timeoutMs);
}

} // namespace testing
} // namespace velune
