// The host side of a CLAP plug-in in the tests: the host object with the extensions a
// complete host offers, an audio thread, and a record of everything the plug-in asks of
// the host. Each host function checks the thread the format names for it (the main
// thread is the one that made the host) and records a call on another one. The main
// thread's loop (runUntil) serves the plug-in's callback requests, the timers it
// registered and the descriptors it watches, as a host's event loop does.
#pragma once

#include "audiothread.h"
#include "clapabi.h"
#include "polluntil.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace velune {
namespace testing {

class ClapTestHost
{
public:
	/** What the host offers besides its core; a test of a plainer host turns parts off
	    before the plug-in is made. */
	struct Offer
	{
		bool threadCheck = true;
		bool timerSupport = true;
		bool posixFdSupport = true;
	};

	explicit ClapTestHost (Offer offer);
	ClapTestHost () : ClapTestHost (Offer {}) {}
	~ClapTestHost ();
	ClapTestHost (const ClapTestHost&) = delete;
	ClapTestHost& operator= (const ClapTestHost&) = delete;

	const clap::Host* clapHost () const { return &host; }
	/** The plug-in the loop serves; null: none. */
	void serve (const clap::Plugin* plugin);
	/** The plug-in may ask for the host's extensions from now on (its init). */
	void allowExtensionQueries () { extensionsAllowed = true; }

	void onAudioThread (const std::function<void ()>& work) { audio.run (work); }
	bool isMainThread () const { return std::this_thread::get_id () == mainThread; }
	bool isAudioThread () const { return audio.isCurrent (); }

	/** Runs the main thread's loop until `done` holds, for at most `timeoutMs`. */
	bool runUntil (const std::function<bool ()>& done, int timeoutMs = kResultTimeoutMs);
	/** Runs the loop for about `milliseconds` (between the steps of a mouse gesture). */
	void runFor (int milliseconds);
	/** Runs the loop once: what is due now, waiting for a descriptor up to `waitMs`. */
	void runOnce (int waitMs);

	//--- what the plug-in asked, and on which thread ---------------------------------------
	std::vector<std::string> threadViolations () const;
	std::vector<std::pair<clap::LogSeverity, std::string>> logMessages () const;
	std::atomic<int> callbackRequests {0};
	std::atomic<int> flushRequests {0};
	std::atomic<int> processRequests {0};
	std::atomic<int> restartRequests {0};
	std::atomic<int> tailChanges {0};
	std::atomic<int> dirtyMarks {0};
	std::vector<uint32_t> rescans;
	std::vector<std::string> presetsLoaded;
	std::vector<std::string> presetErrors;

	// the editor's window
	std::vector<std::pair<uint32_t, uint32_t>> resizeRequests;
	/** How request_resize answers; `onResize` (if set) takes the size first, as a host
	    window does. */
	bool acceptResize = true;
	std::function<void (uint32_t, uint32_t)> onResize;
	size_t timerCount () const { return timers.size (); }
	size_t fdCount () const { return fds.size (); }
	std::vector<uint32_t> timerPeriods () const;

private:
	struct Timer
	{
		uint32_t periodMs;
		long long dueMs;
	};

	static ClapTestHost& of (const clap::Host* host) { return *static_cast<ClapTestHost*> (host->hostData); }
	/** Records a call of `function` that is not on `thread`. */
	void expectMain (const char* function);
	void expectAudio (const char* function);
	void expectNotAudio (const char* function);
	void recordViolation (const std::string& what);
	const void* extension (const char* id);

	Offer offer;
	clap::Host host;
	std::thread::id mainThread;
	AudioThread audio;
	const clap::Plugin* served = nullptr;
	std::atomic<bool> callbackPending {false};
	std::atomic<bool> extensionsAllowed {false};
	std::map<clap::Id, Timer> timers;
	clap::Id nextTimerId = 1;
	std::map<int, uint32_t> fds;
	mutable std::mutex recordMutex;
	std::vector<std::string> violations;
	std::vector<std::pair<clap::LogSeverity, std::string>> messages;

	clap::HostThreadCheck threadCheck;
	clap::HostLog log;
	clap::HostParams params;
	clap::HostState state;
	clap::HostTail tail;
	clap::HostGui gui;
	clap::HostTimerSupport timerSupport;
	clap::HostPosixFdSupport posixFdSupport;
	clap::HostPresetLoad presetLoad;
};

} // namespace testing
} // namespace velune
