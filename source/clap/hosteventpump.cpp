#include "hosteventpump.h"

#include <utility>

namespace velune {
namespace clapadapter {

HostEventPump::~HostEventPump () noexcept
{
	stop ();
}

bool HostEventPump::isOffered (const HostAccess& host)
{
	const clap::HostTimerSupport* timers = host.timers ();
	const clap::HostPosixFdSupport* fds = host.fileDescriptors ();
	return timers && timers->registerTimer && timers->unregisterTimer && fds && fds->registerFd &&
	       fds->unregisterFd;
}

bool HostEventPump::start (int fd, uint32_t intervalMs, Callback onEvents, Callback onTimer)
{
	if (!isOffered (host) || registeredFd >= 0 || timerId != clap::kInvalidId)
		return false;
	const clap::Host* clapHost = &host.clapHost ();
	eventCallback = std::move (onEvents);
	timerCallback = std::move (onTimer);
	if (host.fileDescriptors ()->registerFd (clapHost, fd, clap::kPosixFdRead | clap::kPosixFdError))
		registeredFd = fd;
	clap::Id id = clap::kInvalidId;
	if (host.timers ()->registerTimer (clapHost, intervalMs, &id))
		timerId = id;
	if (registeredFd >= 0 && timerId != clap::kInvalidId)
		return true;
	stop ();
	return false;
}

void HostEventPump::stop ()
{
	const clap::Host* clapHost = &host.clapHost ();
	if (registeredFd >= 0)
		host.fileDescriptors ()->unregisterFd (clapHost, registeredFd);
	if (timerId != clap::kInvalidId)
		host.timers ()->unregisterTimer (clapHost, timerId);
	registeredFd = -1;
	timerId = clap::kInvalidId;
	eventCallback = nullptr;
	timerCallback = nullptr;
}

void HostEventPump::onTimer (clap::Id id)
{
	// a copy: the callback may stop the pump while it runs
	if (id != clap::kInvalidId && id == timerId)
		if (auto callback = timerCallback)
			callback ();
}

void HostEventPump::onFd (int fd, uint32_t)
{
	if (fd >= 0 && fd == registeredFd)
		if (auto callback = eventCallback)
			callback ();
}

} // namespace clapadapter
} // namespace velune
