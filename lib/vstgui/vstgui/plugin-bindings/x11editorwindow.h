#pragma once

#include "../lib/crect.h"
#include "editorwindow.h"
#include "x11eventpump.h"

#include <cairo.h>
#include <memory>
#include <xcb/xcb.h>

namespace VSTGUI {

/** The editor's X11 window: a child of the host's window (the host maps it), drawn with cairo,
    driven by an event pump (the events of the X connection and a timer of about 16 ms; a
    VST 3 host's run loop or an LV2 host's idle calls) and without a thread of its own. Mouse
    events (presses, releases, moves with and without a button) go to the frame; no keyboard
    focus is taken. Where the window is larger than the frame at its zoom, the rest is black. */
class X11EditorWindow : public IEditorWindow
{
public:
	static constexpr uint32_t kTimerInterval = 16;

	/** Opens an own connection to the display, creates the window in `parent` at `pixelSize`
	    with the frame drawn at `zoom`, and starts `pump`, which must outlive the window. On
	    each timer tick the listener's onWindowIdle runs, then pending events are handled and
	    what changed is redrawn. With `followParent` the listener hears of each new size of
	    `parent`. Null when the display, the parent window or the pump cannot be used. */
	static std::unique_ptr<X11EditorWindow> create (xcb_window_t parent, CFrame* frame,
	                                                const CPoint& pixelSize, double zoom,
	                                                X11EventPump& pump,
	                                                IEditorWindowListener& listener,
	                                                bool followParent);
	~X11EditorWindow () noexcept override;
	X11EditorWindow (const X11EditorWindow&) = delete;
	X11EditorWindow& operator= (const X11EditorWindow&) = delete;

	xcb_window_t getWindow () const { return window; }
	/** Shows the window, for hosts that leave this to the plug-in (LV2). */
	void map ();
	void setGeometry (const CPoint& newPixelSize, double newZoom) override;
	/** 0: on X11 the host alone sets the scale. */
	double getSystemScale () const override { return 0.; }

private:
	X11EditorWindow (xcb_connection_t* connection, CFrame* frame, const CPoint& pixelSize,
	                 double zoom, IEditorWindowListener& listener);
	bool open (xcb_window_t parent, X11EventPump& eventPump, bool followParent);
	CPoint framePoint (int16_t x, int16_t y) const { return {x / zoom, y / zoom}; }
	void onEvents ();
	void onTimer ();
	void handleEvent (const xcb_generic_event_t& event);
	void handleButtonPress (const xcb_button_press_event_t& event);
	void handleExpose (const xcb_expose_event_t& expose);
	void paint ();

	xcb_connection_t* connection;
	CFrame* frame;
	CPoint pixelSize;
	double zoom;
	IEditorWindowListener& listener;
	xcb_window_t window {0};
	xcb_window_t parent {0};
	bool followsParent {false};
	cairo_surface_t* surface {nullptr};
	X11EventPump* pump {nullptr};
	/** Window pixels to redraw besides what the frame marked, such as the black margin. */
	CRect pixelsToRedraw;
	xcb_timestamp_t lastClickTime {0};
	/** In window pixels: the zoom may change between two clicks. */
	CPoint lastClickPoint;
};

} // namespace VSTGUI
