// A program a host test runs beside itself (a host, a sound server): started
// with an environment of its own, its output kept in a log file, and ended
// when the object goes.
#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace velune {
namespace testing {

class HostProcess
{
public:
	/** Starts `program` (looked up in PATH) with `arguments`; `environment` is set on top
	    of this process's environment. Its stdout and stderr go to `logFile`. */
	HostProcess (const std::string& program, const std::vector<std::string>& arguments,
	             const std::map<std::string, std::string>& environment, const std::string& logFile);
	/** Stops it, if it still runs. */
	~HostProcess ();
	HostProcess (const HostProcess&) = delete;
	HostProcess& operator= (const HostProcess&) = delete;

	bool isRunning ();
	void signal (int number) const;
	/** Asks it to end (SIGTERM) and waits for that up to `timeoutMs`; kills it if it has
	    not ended by then. Whether it ended when asked. */
	bool stop (int timeoutMs = 30000);
	/** What it printed so far. */
	std::string log () const;

private:
	pid_t pid {-1};
	bool ended {false};
	std::string logFile;
};

/** Sets `environment` up to preload `library` into a host: by its file name in LD_PRELOAD,
    which takes no path with a space in it (such as a build tree below "/root/my work"),
    and its folder at the front of LD_LIBRARY_PATH, where the loader then finds it. */
void preloadLibrary (std::map<std::string, std::string>& environment, const std::string& library);

} // namespace testing
} // namespace velune
