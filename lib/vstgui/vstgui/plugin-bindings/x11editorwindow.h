#pragma once

#include "../lib/crect.h"
#include "../lib/cframe.h"
#include "editorwindow.h"
#include "x11eventpump.h"
#include "x11keyboard.h"

#include <bitset>
#include <cairo.h>
#include <memory>
#include <xcb/xcb.h>

namespace VSTGUI {

/** The editor's X11 window: a child of the host's window (the host maps it), drawn with cairo,
    driven by an event pump (the events of the X connection and a timer of about 16 ms; a
    VST 3 host's run loop or an LV2 host's idle calls) and without a thread of its own. Mouse
    events (presses, releases, moves with and without a button, leaving) go to the frame, and
    so do keys, which xkbcommon maps by the user's keymap: those the window gets while the
    pointer is in it, and all of them while the frame has a focus view (a text field), for
    which the window takes the input focus and then gives it back to the window that had it.
    A key the frame does not use goes on to the host's window. Losing the input focus takes
    the frame's focus view away. Where the window is larger than the frame at its zoom, the
    rest is black. */
class X11EditorWindow : public IEditorWindow, private IFocusObserver
{
public:
	static constexpr uint32_t kTimerInterval = 16;

	/** Opens an own connection to the display, creates the window in `parent` at `pixelSize`
	    with the frame drawn at `zoom`, and starts `pump`, which must outlive the window. On
	    each timer tick the listener's onWindowIdle runs, then pending events are handled and
	    what changed is redrawn. With `followParent` the listener hears of the size of
	    `parent` now and of each new one. Null when the display, the parent window or the pump
	    cannot be used. */
	static std::unique_ptr<X11EditorWindow> create (xcb_window_t parent, CFrame* frame,
	                                                const CPoint& pixelSize, double zoom,
	                                                X11EventPump& pump,
	                                                IEditorWindowListener& listener,
	                                                bool followParent);
	~X11EditorWindow () noexcept override;
	X11EditorWindow (const X11EditorWindow&) = delete;
	X11EditorWindow& operator= (const X11EditorWindow&) = delete;

	xcb_window_t getWindow () const { return window; }
	/** Shows the window, for hosts that leave this to the plug-in (LV2, CLAP). */
	void map ();
	/** Hides the window again (a CLAP host's hide). */
	void unmap ();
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
	void handleKey (const xcb_key_press_event_t& event, bool press);
	void handleFocusOut (const xcb_focus_out_event_t& event);
	/** Takes the keys, or leaves them to the host again. */
	void selectKeys (bool wanted);
	/** Whether the server's input focus is this window. */
	bool hasInputFocus () const;
	// IFocusObserver: the keyboard for a focus view
	void onFocusViewChanged (CFrame* frame, CView* focusView) override;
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
	/** Null when the server's keyboard cannot be mapped: keys then go on to the host. */
	std::unique_ptr<X11Keyboard> keyboard;
	/** The keys whose press the frame used: their releases stay here too. */
	std::bitset<256> keysUsed;
	/** The events the window always takes, and the keys, which it takes only while the
	    frame wants them (selectKeys). */
	static constexpr uint32_t kEventMask =
	    XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
	    XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_FOCUS_CHANGE |
	    XCB_EVENT_MASK_STRUCTURE_NOTIFY;
	static constexpr uint32_t kKeyEventMask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
	bool selectingKeys {false};
	/** Whether the window took the input focus, and from which window. */
	bool tookInputFocus {false};
	xcb_window_t previousFocus {XCB_NONE};
};

} // namespace VSTGUI
