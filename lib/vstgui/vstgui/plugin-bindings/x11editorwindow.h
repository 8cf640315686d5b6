#pragma once

#include "../lib/crect.h"
#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugview.h"
#include "runloopclient.h"

#include <cairo.h>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

namespace VSTGUI {

/** The editor's X11 window: a child of the host's window (the host maps it), drawn with cairo,
    driven by the host's run loop (an event handler on the X connection and a timer of about
    16 ms) and without a thread of its own. Mouse events go to the frame; no keyboard focus is
    taken. */
class X11EditorWindow
{
public:
	static constexpr Steinberg::Linux::TimerInterval kTimerInterval = 16;

	/** Opens an own connection to the display, creates the window in `parent` at the frame's
	    size times `scale`, and registers with `runLoop`. On each timer tick `idle` runs, then
	    pending events are handled and what changed is redrawn. Null when the display, the
	    parent window or the run loop cannot be used. */
	static std::unique_ptr<X11EditorWindow> create (xcb_window_t parent, CFrame* frame,
	                                                double scale,
	                                                Steinberg::Linux::IRunLoop* runLoop,
	                                                std::function<void ()> idle);
	~X11EditorWindow ();
	X11EditorWindow (const X11EditorWindow&) = delete;
	X11EditorWindow& operator= (const X11EditorWindow&) = delete;

	xcb_window_t getWindow () const { return window; }
	/** Resizes the window to the frame's size times `scale` and redraws. */
	void setScale (double newScale);

private:
	X11EditorWindow (xcb_connection_t* connection, CFrame* frame, double scale,
	                 std::function<void ()> idle);
	bool open (xcb_window_t parent, Steinberg::Linux::IRunLoop* runLoop);
	CPoint pixelSize () const;
	void onEvents ();
	void onTimer ();
	void handleEvent (const xcb_generic_event_t& event);
	void handleButtonPress (const xcb_button_press_event_t& event);
	void paint ();

	xcb_connection_t* connection;
	CFrame* frame;
	double scale;
	std::function<void ()> idle;
	xcb_window_t window {0};
	cairo_surface_t* surface {nullptr};
	Steinberg::IPtr<Steinberg::Linux::IRunLoop> runLoop;
	Steinberg::IPtr<RunLoopClient> runLoopClient;
	bool eventHandlerRegistered {false};
	bool timerRegistered {false};
	xcb_timestamp_t lastClickTime {0};
	CPoint lastClickPoint;
};

} // namespace VSTGUI
