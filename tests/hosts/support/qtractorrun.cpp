#include "qtractorrun.h"

#include "polluntil.h"
#include "windowwaits.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <unistd.h>

namespace velune {
namespace testing {

namespace {

constexpr int kStepMs = 20;

void step ()
{
	usleep (kStepMs * 1000);
}

} // namespace

QtractorRun::QtractorRun (const HostHome& home, const JackServer& jack, const PluginUnderTest& plugin,
                          const std::string& sessionFile, VeluneTest::X11TestHost& desktop)
: desktop (desktop), sessionFile (sessionFile)
{
	static std::atomic<int> count {0};
	std::map<std::string, std::string> environment = home.environment ();
	for (const auto& variables : {jack.clientEnvironment (), plugin.environment})
		for (const auto& [variable, value] : variables)
			environment[variable] = value;
	preloadLibrary (environment, VELUNE_ALSASEQ_STUB);
	// every widget a window of its own, so that the plug-in list can be found in the tree
	environment["QT_USE_NATIVE_WINDOWS"] = "1";
	environment["QT_QPA_PLATFORM"] = "xcb";
	process = std::make_unique<HostProcess> ("qtractor", std::vector<std::string> {sessionFile}, environment,
	                                         home.file ("qtractor-" + std::to_string (++count) + ".log"));
}

bool QtractorRun::waitForSession (int timeoutMs)
{
	const auto start = std::chrono::steady_clock::now ();
	mainWindow = waitForWindow (desktop, std::filesystem::path (sessionFile).filename ().string (), "qtractor",
	                            timeoutMs);
	const auto left = timeoutMs - std::chrono::duration_cast<std::chrono::milliseconds> (
	                                  std::chrono::steady_clock::now () - start).count ();
	return mainWindow != XCB_NONE &&
	       pollUntil ([&] { return pluginListViewport () != XCB_NONE || !process->isRunning (); }, step,
	                  static_cast<int> (left)) &&
	       process->isRunning ();
}

xcb_window_t QtractorRun::pluginListViewport () const
{
	xcb_window_t found = XCB_NONE;
	int smallest = 0;
	std::vector<xcb_window_t> level = desktop.childrenOf (mainWindow);
	while (!level.empty ())
	{
		std::vector<xcb_window_t> next;
		for (xcb_window_t window : level)
		{
			const std::vector<xcb_window_t> children = desktop.childrenOf (window);
			next.insert (next.end (), children.begin (), children.end ());
			if (children.size () != 1 || !desktop.isViewable (children[0]))
				continue;
			const Steinberg::ViewRect frame = desktop.geometryOf (window);
			const Steinberg::ViewRect inside = desktop.geometryOf (children[0]);
			const int area = frame.getWidth () * frame.getHeight ();
			if (inside.left == 1 && inside.top == 1 && inside.getWidth () == frame.getWidth () - 2 &&
			    inside.getHeight () == frame.getHeight () - 2 && (found == XCB_NONE || area < smallest))
			{
				found = children[0];
				smallest = area;
			}
		}
		level = std::move (next);
	}
	return found;
}

xcb_window_t QtractorRun::openEditor (const std::string& title, int timeoutMs)
{
	xcb_window_t editor = XCB_NONE;
	auto lastClick = std::chrono::steady_clock::now () - std::chrono::hours (1);
	pollUntil (
	    [&] {
		    editor = waitForWindow (desktop, title, "", 0);
		    return editor != XCB_NONE || !process->isRunning ();
	    },
	    [&] {
		    // the plug-in, the list's first entry; again while no editor shows (a double click
		    // on a shown editor's entry only shows it)
		    const auto now = std::chrono::steady_clock::now ();
		    if (now - lastClick > std::chrono::seconds (5))
		    {
			    if (const xcb_window_t list = pluginListViewport ())
				    desktop.doubleClick (list, 20, 6);
			    lastClick = now;
		    }
		    step ();
	    },
	    timeoutMs);
	return editor;
}

bool QtractorRun::save (const PluginUnderTest& plugin, SavedPlugin& saved, int timeoutMs)
{
	std::error_code unknown;
	const auto before = std::filesystem::last_write_time (sessionFile, unknown);
	process->signal (SIGUSR1);
	std::string error;
	return pollUntil (
	    [&] {
		    std::error_code missing;
		    return std::filesystem::last_write_time (sessionFile, missing) != before && !missing &&
		           readSavedPlugin (plugin, sessionFile, saved, error);
	    },
	    step, timeoutMs);
}

bool QtractorRun::quit ()
{
	return process->stop ();
}

} // namespace testing
} // namespace velune
