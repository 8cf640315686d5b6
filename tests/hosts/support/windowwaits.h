// Waiting for what a host shows, for the host tests: a window by its title and
// class, a window showing a picture, windows gone. Each polls the X server
// until the end state or the time-out, never for a fixed time.
#pragma once

#include "support/imagecompare.h"
#include "support/x11testhost.h"

#include <string>

namespace velune {
namespace testing {

/** How long a host test waits for what a host does on a busy machine: start, load a session,
    open a window, answer a script. Only what never comes uses it up. */
constexpr int kHostTimeoutMs = 120000;

/** A viewable window whose title contains `titlePart` and whose WM_CLASS instance name
    starts with `instance` ("" for any); XCB_NONE when none shows within `timeoutMs`. */
xcb_window_t waitForWindow (VeluneTest::X11TestHost& desktop, const std::string& titlePart,
                            const std::string& instance, int timeoutMs);

/** Whether `window` comes to show `expected` (the mean difference of their pixels below 1
    of 255) within `timeoutMs`; `difference` is the last one measured (255 for another size). */
bool waitUntilShowing (VeluneTest::X11TestHost& desktop, xcb_window_t window,
                       const VeluneTest::Picture& expected, double& difference, int timeoutMs);

/** The window among the descendants of `window` that comes to show `expected` (as
    waitUntilShowing), the editor inside a host's dialog; XCB_NONE when none does within
    `timeoutMs`. `difference` is the least one measured (255 when no descendant has the
    picture's size). */
xcb_window_t waitForDescendantShowing (VeluneTest::X11TestHost& desktop, xcb_window_t window,
                                       const VeluneTest::Picture& expected, double& difference, int timeoutMs);

/** Whether every window whose title contains `titlePart` goes within `timeoutMs`. */
bool waitUntilGone (VeluneTest::X11TestHost& desktop, const std::string& titlePart, int timeoutMs);

} // namespace testing
} // namespace velune
