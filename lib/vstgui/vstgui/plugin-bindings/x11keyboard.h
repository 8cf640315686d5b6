#pragma once

#include "../lib/keyevent.h"

#include <memory>
#include <xcb/xcb.h>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace VSTGUI {

/** The core keyboard of an X connection as xkbcommon maps it: the keymap and the state
    (modifiers, group) are read from the server and follow its XKB notifications, so a key
    types what the user's layout says. */
class X11Keyboard
{
public:
	/** Null when the server has no usable XKB extension or its keymap cannot be read. */
	static std::unique_ptr<X11Keyboard> create (xcb_connection_t* connection);
	~X11Keyboard () noexcept;
	X11Keyboard (const X11Keyboard&) = delete;
	X11Keyboard& operator= (const X11Keyboard&) = delete;

	/** Takes an XKB notification (a new keymap or keyboard, a changed state); false for any
	    other event. */
	bool handleEvent (const xcb_generic_event_t& event);
	/** The text and virtual key of the key in a KeyPress or KeyRelease event (no modifiers:
	    the event's own state has them). */
	KeyEvent keyOf (xcb_keycode_t keycode) const;

private:
	X11Keyboard (xcb_connection_t* connection, int32_t deviceId, uint8_t firstEvent);
	/** Reads the keymap and the state anew. */
	bool load ();

	xcb_connection_t* connection;
	int32_t deviceId;
	uint8_t firstEvent;
	xkb_context* context {nullptr};
	xkb_keymap* keymap {nullptr};
	xkb_state* state {nullptr};
};

} // namespace VSTGUI
