#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace VSTGUI {

class RunLoopClient;

/** Where an X11 editor window takes its events from. The window starts the pump with the
    descriptor of its display connection and a timer interval; from then on the pump calls
    `onEvents` when the descriptor is readable and `onTimer` about every interval, on the
    host's user-interface thread, until the window stops it. */
class X11EventPump
{
public:
	using Callback = std::function<void ()>;

	virtual ~X11EventPump () noexcept = default;
	/** False when the pump cannot deliver the events; it is then stopped. */
	virtual bool start (int fd, uint32_t intervalMs, Callback onEvents, Callback onTimer) = 0;
	/** No callback runs after this returns. */
	virtual void stop () = 0;
};

/** A VST 3 host's run loop as the pump: an event handler on the descriptor and a timer. */
class RunLoopEventPump : public X11EventPump
{
public:
	explicit RunLoopEventPump (Steinberg::Linux::IRunLoop* runLoop);
	~RunLoopEventPump () noexcept override;

	bool start (int fd, uint32_t intervalMs, Callback onEvents, Callback onTimer) override;
	void stop () override;

private:
	Steinberg::IPtr<Steinberg::Linux::IRunLoop> runLoop;
	Steinberg::IPtr<RunLoopClient> client;
	bool eventHandlerRegistered {false};
	bool timerRegistered {false};
};

/** A pump driven by the host calling idle () (an LV2 host's idle interface): each call
    handles what the descriptor has and fires the timer when it is due. No thread. */
class IdleEventPump : public X11EventPump
{
public:
	bool start (int fd, uint32_t intervalMs, Callback onEvents, Callback onTimer) override;
	void stop () override;

	bool isStarted () const { return fd >= 0; }
	void idle ();

private:
	using Clock = std::chrono::steady_clock;

	int fd {-1};
	Clock::duration interval {};
	Clock::time_point nextTick {};
	Callback eventCallback;
	Callback timerCallback;
};

} // namespace VSTGUI
