// The external UI's own window: a top-level X11 window with a title, which
// the window manager decorates and the user can close. The editor lives in it
// as in a host's window.
#pragma once

#include <memory>
#include <string>
#include <xcb/xcb.h>

namespace velune {
namespace lv2 {

class TopLevelWindow
{
public:
	/** Opens a connection of its own to the display and creates the window, unmapped,
	    titled `title` (UTF-8). Null when the display cannot be used. */
	static std::unique_ptr<TopLevelWindow> create (const std::string& title);
	~TopLevelWindow () noexcept;
	TopLevelWindow (const TopLevelWindow&) = delete;
	TopLevelWindow& operator= (const TopLevelWindow&) = delete;

	xcb_window_t getWindow () const { return window; }
	void show ();
	void hide ();
	/** False for a size a window cannot have (below 1 or above 32767 pixels a side). */
	bool resize (int width, int height);
	/** Handles the window's pending events; whether one of them was the window manager
	    asking to close the window (the user closed it) since the last call. */
	bool takeCloseRequest ();

private:
	explicit TopLevelWindow (xcb_connection_t* connection) : connection (connection) {}
	bool open (const std::string& title);

	xcb_connection_t* connection;
	xcb_window_t window {0};
	xcb_atom_t protocolsAtom {XCB_ATOM_NONE};
	xcb_atom_t deleteWindowAtom {XCB_ATOM_NONE};
};

} // namespace lv2
} // namespace velune
