// Debian's Qtractor running a session under a host test, in an X server
// (Xvfb), on a JACK server of the test's own: what a user does with it,
// opening the plug-in's editor and saving the session, done the way Qtractor
// offers it without a user (its windows through XTest, SIGUSR1 for save).
#pragma once

#include "hosthome.h"
#include "hostprocess.h"
#include "jackserver.h"
#include "qtractorsession.h"
#include "support/x11testhost.h"

#include <memory>
#include <string>

namespace velune {
namespace testing {

class QtractorRun
{
public:
	/** Starts Qtractor on `sessionFile` with `home`, connected to `jack`, finding the
	    plug-in only where `plugin` says. Without the ALSA sequencer of a sound card, a
	    stand-in for it is preloaded (alsaseqstub.c). */
	QtractorRun (const HostHome& home, const JackServer& jack, const PluginUnderTest& plugin,
	             const std::string& sessionFile, VeluneTest::X11TestHost& desktop);

	/** Waits until Qtractor shows the session with the plug-in in its track list. */
	bool waitForSession (int timeoutMs);
	/** Opens the plug-in's editor as a user does, double-clicking it in the track list;
	    the top-level window titled `title` that shows it, or XCB_NONE. */
	xcb_window_t openEditor (const std::string& title, int timeoutMs);
	/** Saves the session to its file (Qtractor's SIGUSR1 is its Save) and waits until the
	    file holds the plug-in as Qtractor saved it; false when it does not in time. */
	bool save (const PluginUnderTest& plugin, SavedPlugin& saved, int timeoutMs);
	/** Quits Qtractor; whether it ended when asked. */
	bool quit ();
	std::string log () const { return process->log (); }

private:
	/** The plug-in list in the track list: of the windows inside Qtractor's main window
	    that frame one child (a scroll area and its viewport; each widget a window of its
	    own), the smallest. */
	xcb_window_t pluginListViewport () const;

	VeluneTest::X11TestHost& desktop;
	std::string sessionFile;
	std::unique_ptr<HostProcess> process;
	xcb_window_t mainWindow {XCB_NONE};
};

} // namespace testing
} // namespace velune
