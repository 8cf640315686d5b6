#pragma once

#include "../lib/crect.h"
#include "editorwindow.h"
#include "x11eventpump.h"

#include <cairo.h>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

namespace VSTGUI {

/** The editor's X11 window: a child of the host's window (the host maps it), drawn with cairo,
    driven by an event pump (the events of the X connection and a timer of about 16 ms; a
    VST 3 host's run loop or an LV2 host's idle calls) and without a thread of its own. Mouse
    events go to the frame; no keyboard focus is taken. */
class X11EditorWindow : public IEditorWindow
{
public:
	static constexpr uint32_t kTimerInterval = 16;

	/** Opens an own connection to the display, creates the window in `parent` at the frame's
	    size times `scale`, and starts `pump`, which must outlive the window. On each timer tick
	    `idle` runs, then pending events are handled and what changed is redrawn. Null when the
	    display, the parent window or the pump cannot be used. */
	static std::unique_ptr<X11EditorWindow> create (xcb_window_t parent, CFrame* frame,
	                                                double scale, X11EventPump& pump,
	                                                std::function<void ()> idle);
	~X11EditorWindow () noexcept override;
	X11EditorWindow (const X11EditorWindow&) = delete;
	X11EditorWindow& operator= (const X11EditorWindow&) = delete;

	xcb_window_t getWindow () const { return window; }
	/** Shows the window, for hosts that leave this to the plug-in (LV2). */
	void map ();
	void setScale (double newScale) override;
	/** 0: on X11 the host alone sets the scale. */
	double getSystemScale () const override { return 0.; }

private:
	X11EditorWindow (xcb_connection_t* connection, CFrame* frame, double scale,
	                 std::function<void ()> idle);
	bool open (xcb_window_t parent, X11EventPump& eventPump);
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
	X11EventPump* pump {nullptr};
	xcb_timestamp_t lastClickTime {0};
	CPoint lastClickPoint;
};

} // namespace VSTGUI
