// Linux: the editor's X11 window run by the CLAP host, never by a thread or event loop of
// the plug-in's own: a timer of the host's timer-support and the X connection's descriptor
// in the host's posix-fd-support, whose calls reach the plug-in's on_timer and on_fd.
#pragma once

#include "hostaccess.h"

#include "vstgui/plugin-bindings/x11eventpump.h"

namespace velune {
namespace clapadapter {

class HostEventPump : public VSTGUI::X11EventPump
{
public:
	explicit HostEventPump (const HostAccess& host) : host (host) {}
	~HostEventPump () noexcept override;

	/** Whether the host offers both extensions. */
	static bool isOffered (const HostAccess& host);

	bool start (int fd, uint32_t intervalMs, Callback onEvents, Callback onTimer) override;
	void stop () override;

	/** The host's calls: the ones of this pump's timer and descriptor run their callbacks. */
	void onTimer (clap::Id timerId);
	void onFd (int fd, uint32_t flags);

private:
	const HostAccess& host;
	int registeredFd {-1};
	clap::Id timerId {clap::kInvalidId};
	Callback eventCallback;
	Callback timerCallback;
};

} // namespace clapadapter
} // namespace velune
