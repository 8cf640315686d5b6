// The CLAP host of one plug-in instance and the host extensions the plug-in uses, found
// once the host allows asking for them (the plug-in's init). Without an extension its
// calls do nothing; without thread-check every thread counts as the right one.
#pragma once

#include "clapabi.h"

namespace velune {
namespace clapadapter {

class HostAccess
{
public:
	explicit HostAccess (const clap::Host& host) : host (host) {}

	/** Asks the host for its extensions. [main] */
	void findExtensions ();

	/** What the host's thread-check says; true where the host offers no check. */
	bool isMainThread () const;
	bool isAudioThread () const;
	/** Tells the host's log that it called `function` on the wrong thread. */
	void logWrongThread (const char* function) const;
	void log (clap::LogSeverity severity, const char* message) const;

	/** [any] The host calls the plug-in's onMainThread soon. */
	void requestCallback () const;
	/** [main] The host calls process or the parameters' flush soon. */
	void requestFlush () const;
	/** [main] The host reads every parameter's value again. */
	void rescanParameterValues () const;
	/** [audio] The tail's length changed. */
	void tailChanged () const;
	/** [main] A preset-load location was loaded, or could not be. */
	void presetLoaded (uint32_t kind, const char* location, const char* loadKey) const;
	void presetLoadFailed (uint32_t kind, const char* location, const char* loadKey,
	                       const char* message) const;

	const clap::Host& clapHost () const { return host; }
	const clap::HostGui* gui () const { return hostGui; }
	const clap::HostTimerSupport* timers () const { return hostTimers; }
	const clap::HostPosixFdSupport* fileDescriptors () const { return hostFds; }

private:
	template <typename Extension>
	const Extension* find (const char* id) const;

	const clap::Host& host;
	const clap::HostThreadCheck* threadCheck = nullptr;
	const clap::HostLog* hostLog = nullptr;
	const clap::HostParams* params = nullptr;
	const clap::HostTail* tail = nullptr;
	const clap::HostGui* hostGui = nullptr;
	const clap::HostTimerSupport* hostTimers = nullptr;
	const clap::HostPosixFdSupport* hostFds = nullptr;
	const clap::HostPresetLoad* presetLoad = nullptr;
};

} // namespace clapadapter
} // namespace velune
