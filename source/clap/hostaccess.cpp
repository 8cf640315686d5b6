#include "hostaccess.h"

#include <string>

namespace velune {
namespace clapadapter {

template <typename Extension>
const Extension* HostAccess::find (const char* id) const
{
	return host.getExtension ? static_cast<const Extension*> (host.getExtension (&host, id)) : nullptr;
}

void HostAccess::findExtensions ()
{
	threadCheck = find<clap::HostThreadCheck> (clap::kExtThreadCheck);
	if (threadCheck && (!threadCheck->isMainThread || !threadCheck->isAudioThread))
		threadCheck = nullptr;
	hostLog = find<clap::HostLog> (clap::kExtLog);
	params = find<clap::HostParams> (clap::kExtParams);
	tail = find<clap::HostTail> (clap::kExtTail);
	hostGui = find<clap::HostGui> (clap::kExtGui);
	hostTimers = find<clap::HostTimerSupport> (clap::kExtTimerSupport);
	hostFds = find<clap::HostPosixFdSupport> (clap::kExtPosixFdSupport);
	presetLoad = find<clap::HostPresetLoad> (clap::kExtPresetLoad);
	if (!presetLoad)
		presetLoad = find<clap::HostPresetLoad> (clap::kExtPresetLoadDraft);
}

bool HostAccess::isMainThread () const
{
	return !threadCheck || threadCheck->isMainThread (&host);
}

bool HostAccess::isAudioThread () const
{
	return !threadCheck || threadCheck->isAudioThread (&host);
}

void HostAccess::logWrongThread (const char* function) const
{
	if (hostLog && hostLog->log)
		hostLog->log (&host, clap::kLogHostMisbehaving,
		              (std::string ("Olvana Velune: ") + function +
		               " was called on another thread than the main thread, and refused")
		                  .c_str ());
}

void HostAccess::log (clap::LogSeverity severity, const char* message) const
{
	if (hostLog && hostLog->log)
		hostLog->log (&host, severity, message);
}

void HostAccess::requestCallback () const
{
	if (host.requestCallback)
		host.requestCallback (&host);
}

void HostAccess::requestFlush () const
{
	if (params && params->requestFlush)
		params->requestFlush (&host);
}

void HostAccess::rescanParameterValues () const
{
	if (params && params->rescan)
		params->rescan (&host, clap::kParamRescanValues);
}

void HostAccess::tailChanged () const
{
	if (tail && tail->changed)
		tail->changed (&host);
}

void HostAccess::presetLoaded (uint32_t kind, const char* location, const char* loadKey) const
{
	if (presetLoad && presetLoad->loaded)
		presetLoad->loaded (&host, kind, location, loadKey);
}

void HostAccess::presetLoadFailed (uint32_t kind, const char* location, const char* loadKey,
                                   const char* message) const
{
	if (presetLoad && presetLoad->onError)
		presetLoad->onError (&host, kind, location, loadKey, 0, message);
}

} // namespace clapadapter
} // namespace velune
