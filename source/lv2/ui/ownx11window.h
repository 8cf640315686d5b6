// An X11 window on a display connection of its own, for the UIs that put the
// editor into a window of theirs: made unmapped as a child of the root window,
// black where the editor does not cover it, and gone from the server when the
// object goes.
#pragma once

#include <memory>
#include <xcb/xcb.h>

namespace velune {
namespace lv2 {

class OwnX11Window
{
public:
	/** Null when the display or the window cannot be used. */
	static std::unique_ptr<OwnX11Window> create ();
	~OwnX11Window () noexcept;
	OwnX11Window (const OwnX11Window&) = delete;
	OwnX11Window& operator= (const OwnX11Window&) = delete;

	xcb_connection_t* getConnection () const { return connection; }
	xcb_window_t getWindow () const { return window; }
	void map ();
	void unmap ();
	/** Maps it above its siblings. */
	void raise ();
	/** False for a size a window cannot have (below 1 or above 32767 pixels a side). */
	bool resize (int width, int height);
	/** Moves the window into another client's window `parent`, at its top left corner
	    (XCB_NONE: back to the root window). Returns once the server has done it, so that the
	    other client may destroy its window next without taking this one with it. */
	void reparent (xcb_window_t parent);

private:
	explicit OwnX11Window (xcb_connection_t* connection) : connection (connection) {}
	bool open ();
	/** Waits until the server has handled every request sent so far. */
	void roundTrip ();

	xcb_connection_t* connection;
	xcb_window_t root {0};
	xcb_window_t window {0};
};

} // namespace lv2
} // namespace velune
