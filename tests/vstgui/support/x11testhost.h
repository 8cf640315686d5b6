#pragma once

#include "imagecompare.h"
#include "polluntil.h"
#include "resizeanswer.h"

#include "pluginterfaces/gui/iplugview.h"

#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>
#include <xcb/xcb.h>

namespace VeluneTest {

using velune::testing::pollUntil;

/** An Xvfb server on a free display for the lifetime of the object; DISPLAY names it. */
class XvfbServer
{
public:
	XvfbServer ();
	~XvfbServer ();
	XvfbServer (const XvfbServer&) = delete;
	XvfbServer& operator= (const XvfbServer&) = delete;

	bool isRunning () const { return !display.empty (); }

private:
	pid_t pid {-1};
	std::string display;
	std::string previousDisplay;
	bool hadDisplay {false};
};

/** The host side of an embedded editor: a mapped top-level window as parent, an IPlugFrame
    that offers the Linux run loop (it polls the registered descriptors and fires the timers
    while runFor runs), and synthetic mouse input through XTest. It lives on the stack:
    reference counting is a no-op. */
class X11TestHost : public Steinberg::IPlugFrame, public Steinberg::Linux::IRunLoop
{
public:
	X11TestHost (int width = 640, int height = 480);
	~X11TestHost ();
	X11TestHost (const X11TestHost&) = delete;
	X11TestHost& operator= (const X11TestHost&) = delete;

	xcb_connection_t* getConnection () const { return connection; }
	xcb_window_t getParent () const { return parent; }
	void* parentHandle () const { return reinterpret_cast<void*> (static_cast<uintptr_t> (parent)); }

	/** Runs the loop for about `milliseconds`. */
	void runFor (int milliseconds);
	/** Runs the loop until `done` holds, for at most `timeoutMs`; whether `done` holds. */
	bool runUntil (const std::function<bool ()>& done,
	               int timeoutMs = velune::testing::kResultTimeoutMs);
	std::vector<xcb_window_t> children () const;
	void map (xcb_window_t window);

	/** XTest input; positions in the coordinates of `window`. */
	void moveTo (xcb_window_t window, int x, int y);
	void pressButton (int button);
	void releaseButton (int button);
	/** A click with `button` at (x, y) of `window`. */
	void click (xcb_window_t window, int x, int y, int button = 1);
	/** A double click of the left button at (x, y) of `window`, its four events sent at once
	    so that no pause of a busy machine parts the two clicks. */
	void doubleClick (xcb_window_t window, int x, int y);
	/** XTest key input: the key that types `keysym` in the server's keymap pressed and
	    released, with Shift held when the keymap or `shift` asks for it. */
	void tapKey (xcb_keysym_t keysym, bool shift = false);
	/** Taps the keys that type `text` (printable ASCII). */
	void typeText (const std::string& text);
	/** The window that has the input focus (or XCB_NONE, XCB_INPUT_FOCUS_POINTER_ROOT). */
	xcb_window_t inputFocus () const;
	/** Gives `window` the input focus, as a window manager does for the window the user picks. */
	void focus (xcb_window_t window);
	/** Taps the key of `keysym` with the keys of `modifiers` held (e.g. Control_L). */
	void tapKeyWith (const std::vector<xcb_keysym_t>& modifiers, xcb_keysym_t keysym);

	// The top-level windows of other clients (hosts' windows), as a window manager sees them.
	/** The windows whose title (_NET_WM_NAME, else WM_NAME) contains `titlePart`, top-level
	    windows (children of the root) first, then their descendants. */
	std::vector<xcb_window_t> windowsTitled (const std::string& titlePart) const;
	std::string titleOf (xcb_window_t window) const;
	/** The instance and class names in WM_CLASS, joined by a NUL character. */
	std::string classOf (xcb_window_t window) const;
	/** Whether the window exists and is mapped with all its ancestors. */
	bool isViewable (xcb_window_t window) const;
	/** The user closing the window through the window manager: WM_DELETE_WINDOW. */
	void closeAsWindowManager (xcb_window_t window);
	/** The window's direct children, bottom to top. */
	std::vector<xcb_window_t> childrenOf (xcb_window_t window) const;

	/** A drag of the host window's corner to `width` x `height`, as a host does it: the
	    view constrains the size, the host window takes it, then the view (onSize). Answers
	    the size the view got. */
	Steinberg::ViewRect resizeWindow (Steinberg::IPlugView& view, int width, int height);
	/** The host window's new size, without telling a view (an LV2 host's). */
	void resizeParent (int width, int height);
	/** The size of `window` in pixels. */
	Steinberg::ViewRect sizeOf (xcb_window_t window) const;
	/** Where `window` lies in its parent, in pixels (its border outside). */
	Steinberg::ViewRect geometryOf (xcb_window_t window) const;

	/** The window's pixels; empty when they cannot be read. */
	Picture picture (xcb_window_t window) const;
	/** The window's pixels as 0xRRGGBB, row by row; empty when it cannot be read. */
	std::vector<uint32_t> capture (xcb_window_t window, int& width, int& height) const;
	/** The pixels of the window inside left..right, top..bottom, row by row. */
	std::vector<uint32_t> captureArea (xcb_window_t window, int left, int top, int right,
	                                   int bottom) const;

	size_t eventHandlerCount () const { return eventHandlers.size (); }
	size_t timerCount () const { return timers.size (); }
	std::vector<Steinberg::Linux::TimerInterval> timerIntervals () const;
	std::vector<Steinberg::ViewRect> resizeRequests;
	using ResizeAnswer = VeluneTest::ResizeAnswer;
	/** How resizeView answers. */
	ResizeAnswer resizeAnswer {ResizeAnswer::resize};

	// IPlugFrame: the host window takes the size, then the view
	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view,
	                                          Steinberg::ViewRect* newSize) override;
	// IRunLoop
	Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
	                                                    Steinberg::Linux::FileDescriptor fd) override;
	Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
	Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
	                                             Steinberg::Linux::TimerInterval milliseconds) override;
	Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override { return 1; }
	Steinberg::uint32 PLUGIN_API release () override { return 1; }

private:
	struct Timer
	{
		Steinberg::Linux::TimerInterval interval;
		long long due;
	};
	void sync () const;
	void fakeKey (uint8_t type, xcb_keycode_t keycode);
	/** The key that types `keysym`, and whether it needs Shift; 0 when there is none. */
	xcb_keycode_t keycodeOf (xcb_keysym_t keysym, bool& shift) const;
	xcb_atom_t atom (const char* name) const;
	std::string textProperty (xcb_window_t window, xcb_atom_t property) const;

	xcb_connection_t* connection;
	xcb_window_t root {0};
	xcb_window_t parent {0};
	std::map<Steinberg::Linux::IEventHandler*, Steinberg::Linux::FileDescriptor> eventHandlers;
	std::map<Steinberg::Linux::ITimerHandler*, Timer> timers;
};

} // namespace VeluneTest
