#include "x11eventpump.h"

#include "runloopclient.h"

#include <poll.h>
#include <utility>

namespace VSTGUI {

//--- RunLoopEventPump ----------------------------------------------------------
RunLoopEventPump::RunLoopEventPump (Steinberg::Linux::IRunLoop* runLoop) : runLoop (runLoop) {}

RunLoopEventPump::~RunLoopEventPump () noexcept
{
	stop ();
}

bool RunLoopEventPump::start (int fd, uint32_t intervalMs, Callback onEvents, Callback onTimer)
{
	if (!runLoop || client)
		return false;
	client = Steinberg::owned (new RunLoopClient (std::move (onEvents), std::move (onTimer)));
	eventHandlerRegistered =
	    runLoop->registerEventHandler (client, fd) == Steinberg::kResultTrue;
	timerRegistered = runLoop->registerTimer (client, intervalMs) == Steinberg::kResultTrue;
	if (eventHandlerRegistered && timerRegistered)
		return true;
	stop ();
	return false;
}

void RunLoopEventPump::stop ()
{
	if (!client)
		return;
	if (eventHandlerRegistered)
		runLoop->unregisterEventHandler (client);
	if (timerRegistered)
		runLoop->unregisterTimer (client);
	eventHandlerRegistered = timerRegistered = false;
	client->detach ();
	client = nullptr;
}

//--- IdleEventPump -------------------------------------------------------------
bool IdleEventPump::start (int descriptor, uint32_t intervalMs, Callback onEvents, Callback onTimer)
{
	if (descriptor < 0 || isStarted ())
		return false;
	fd = descriptor;
	interval = std::chrono::milliseconds (intervalMs);
	nextTick = Clock::now () + interval;
	eventCallback = std::move (onEvents);
	timerCallback = std::move (onTimer);
	return true;
}

void IdleEventPump::stop ()
{
	fd = -1;
	eventCallback = nullptr;
	timerCallback = nullptr;
}

void IdleEventPump::idle ()
{
	if (!isStarted ())
		return;
	pollfd descriptor {fd, POLLIN, 0};
	// copies: a callback may stop the pump while it runs
	if (poll (&descriptor, 1, 0) > 0 && (descriptor.revents & POLLIN))
		if (auto callback = eventCallback)
			callback ();
	const auto now = Clock::now ();
	if (now >= nextTick)
	{
		nextTick = now + interval;
		if (auto callback = timerCallback)
			callback ();
	}
}

} // namespace VSTGUI
