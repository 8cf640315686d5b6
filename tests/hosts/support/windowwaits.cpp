#include "windowwaits.h"

#include "polluntil.h"

#include <algorithm>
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

xcb_window_t waitForDescendantShowing (VeluneTest::X11TestHost& desktop, xcb_window_t window,
                                       const VeluneTest::Picture& expected, double& difference, int timeoutMs)
{
	xcb_window_t found = XCB_NONE;
	pollUntil (
	    [&] {
		    difference = 255.;
		    std::vector<xcb_window_t> level = desktop.childrenOf (window);
		    while (!level.empty ())
		    {
			    std::vector<xcb_window_t> next;
			    for (xcb_window_t child : level)
			    {
				    const auto size = desktop.sizeOf (child);
				    if (size.getWidth () == expected.width && size.getHeight () == expected.height)
				    {
					    const double shown = VeluneTest::meanDifference (desktop.picture (child), expected);
					    difference = std::min (difference, shown);
					    if (shown < 1.)
					    {
						    found = child;
						    return true;
					    }
				    }
				    const std::vector<xcb_window_t> children = desktop.childrenOf (child);
				    next.insert (next.end (), children.begin (), children.end ());
			    }
			    level = std::move (next);
		    }
		    return false;
	    },
	    step, timeoutMs);
	return found;
}

bool waitUntilGone (VeluneTest::X11TestHost& desktop, const std::string& titlePart, int timeoutMs)
{
	return pollUntil ([&] { return desktop.windowsTitled (titlePart).empty (); }, step, timeoutMs);
}

} // namespace testing
} // namespace velune
