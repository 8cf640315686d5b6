// The external UI's own window: a top-level X11 window with a title, which
// the window manager decorates and the user can close. The editor lives in it
// as in a host's window.
#pragma once

#include "ownx11window.h"

#include <memory>
#include <string>

namespace velune {
namespace lv2 {

class TopLevelWindow
{
public:
	/** Opens a connection of its own to the display and creates the window, unmapped,
	    titled `title` (UTF-8). Null when the display cannot be used. */
	static std::unique_ptr<TopLevelWindow> create (const std::string& title);
	TopLevelWindow (const TopLevelWindow&) = delete;
	TopLevelWindow& operator= (const TopLevelWindow&) = delete;

	xcb_window_t getWindow () const { return window->getWindow (); }
	void show () { window->raise (); }
	void hide () { window->unmap (); }
	/** False for a size a window cannot have (below 1 or above 32767 pixels a side). */
	bool resize (int width, int height) { return window->resize (width, height); }
	/** Handles the window's pending events; whether one of them was the window manager
	    asking to close the window (the user closed it) since the last call. */
	bool takeCloseRequest ();

private:
	explicit TopLevelWindow (std::unique_ptr<OwnX11Window> window) : window (std::move (window)) {}
	bool open (const std::string& title);

	std::unique_ptr<OwnX11Window> window;
	xcb_atom_t protocolsAtom {XCB_ATOM_NONE};
	xcb_atom_t deleteWindowAtom {XCB_ATOM_NONE};
};

} // namespace lv2
} // namespace velune
