#include "runloopclient.h"

namespace VSTGUI {

RunLoopClient::RunLoopClient (std::function<void ()> onEvent, std::function<void ()> onTimer)
: eventFunction (std::move (onEvent)), timerFunction (std::move (onTimer))
{
}

void RunLoopClient::detach ()
{
	eventFunction = nullptr;
	timerFunction = nullptr;
}

namespace {

/** Runs a copy of `function` (it may detach the client while it runs). Nothing it throws
    reaches the host's run loop: an event or a tick that runs out of memory is dropped. */
void runForHost (const std::function<void ()>& function) noexcept
{
	try
	{
		if (auto copy = function)
			copy ();
	}
	catch (...)
	{
	}
}

} // namespace

void PLUGIN_API RunLoopClient::onFDIsSet (Steinberg::Linux::FileDescriptor)
{
	runForHost (eventFunction);
}

void PLUGIN_API RunLoopClient::onTimer ()
{
	runForHost (timerFunction);
}

} // namespace VSTGUI
