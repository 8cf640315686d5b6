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

void PLUGIN_API RunLoopClient::onFDIsSet (Steinberg::Linux::FileDescriptor)
{
	// a copy: the function may detach this client while it runs
	if (auto function = eventFunction)
		function ();
}

void PLUGIN_API RunLoopClient::onTimer ()
{
	if (auto function = timerFunction)
		function ();
}

} // namespace VSTGUI
