#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugview.h"

#include <functional>

namespace VSTGUI {

/** What the toolkit registers with the host's run loop: an event handler for a file
    descriptor and a timer, each forwarding to a function until detached. */
class RunLoopClient : public Steinberg::FObject,
                      public Steinberg::Linux::IEventHandler,
                      public Steinberg::Linux::ITimerHandler
{
public:
	RunLoopClient (std::function<void ()> onEvent, std::function<void ()> onTimer);

	/** No function is called from now on, even if the host calls late. */
	void detach ();

	void PLUGIN_API onFDIsSet (Steinberg::Linux::FileDescriptor fd) override;
	void PLUGIN_API onTimer () override;

	OBJ_METHODS (RunLoopClient, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Steinberg::Linux::IEventHandler)
		DEF_INTERFACE (Steinberg::Linux::ITimerHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	std::function<void ()> eventFunction;
	std::function<void ()> timerFunction;
};

} // namespace VSTGUI
