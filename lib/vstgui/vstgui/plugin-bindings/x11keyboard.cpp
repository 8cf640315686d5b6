#include "x11keyboard.h"

// xcb's XKB header names struct members "explicit", which C++ reserves
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace VSTGUI {

namespace {

VirtualKey virtualKeyOf (xkb_keysym_t keysym)
{
	switch (keysym)
	{
		case XKB_KEY_Return: case XKB_KEY_KP_Enter: return VirtualKey::Enter;
		case XKB_KEY_Escape: return VirtualKey::Escape;
		case XKB_KEY_Tab: case XKB_KEY_ISO_Left_Tab: return VirtualKey::Tab;
		case XKB_KEY_BackSpace: return VirtualKey::Backspace;
		case XKB_KEY_Delete: case XKB_KEY_KP_Delete: return VirtualKey::Delete;
		case XKB_KEY_Left: case XKB_KEY_KP_Left: return VirtualKey::Left;
		case XKB_KEY_Right: case XKB_KEY_KP_Right: return VirtualKey::Right;
		case XKB_KEY_Up: case XKB_KEY_KP_Up: return VirtualKey::Up;
		case XKB_KEY_Down: case XKB_KEY_KP_Down: return VirtualKey::Down;
		case XKB_KEY_Home: case XKB_KEY_KP_Home: return VirtualKey::Home;
		case XKB_KEY_End: case XKB_KEY_KP_End: return VirtualKey::End;
		case XKB_KEY_Page_Up: case XKB_KEY_KP_Page_Up: return VirtualKey::PageUp;
		case XKB_KEY_Page_Down: case XKB_KEY_KP_Page_Down: return VirtualKey::PageDown;
		default: return VirtualKey::None;
	}
}

} // namespace

std::unique_ptr<X11Keyboard> X11Keyboard::create (xcb_connection_t* connection)
{
	uint8_t firstEvent = 0;
	if (!xkb_x11_setup_xkb_extension (connection, XKB_X11_MIN_MAJOR_XKB_VERSION,
	                                  XKB_X11_MIN_MINOR_XKB_VERSION, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS,
	                                  nullptr, nullptr, &firstEvent, nullptr))
		return nullptr;
	const int32_t deviceId = xkb_x11_get_core_keyboard_device_id (connection);
	if (deviceId < 0)
		return nullptr;
	std::unique_ptr<X11Keyboard> keyboard (new X11Keyboard (connection, deviceId, firstEvent));
	if (!keyboard->context || !keyboard->load ())
		return nullptr;
	// told of new keymaps and of every change of the state, whichever window has the focus
	const uint16_t events = XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY |
	                        XCB_XKB_EVENT_TYPE_STATE_NOTIFY;
	const uint16_t mapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
	                          XCB_XKB_MAP_PART_MODIFIER_MAP | XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS |
	                          XCB_XKB_MAP_PART_KEY_ACTIONS | XCB_XKB_MAP_PART_VIRTUAL_MODS |
	                          XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;
	xcb_xkb_select_events (connection, static_cast<xcb_xkb_device_spec_t> (deviceId), events, 0, events,
	                       mapParts, mapParts, nullptr);
	return keyboard;
}

X11Keyboard::X11Keyboard (xcb_connection_t* connection, int32_t deviceId, uint8_t firstEvent)
: connection (connection)
, deviceId (deviceId)
, firstEvent (firstEvent)
, context (xkb_context_new (XKB_CONTEXT_NO_FLAGS))
{
}

X11Keyboard::~X11Keyboard () noexcept
{
	xkb_state_unref (state);
	xkb_keymap_unref (keymap);
	xkb_context_unref (context);
}

bool X11Keyboard::load ()
{
	xkb_keymap* newKeymap =
	    xkb_x11_keymap_new_from_device (context, connection, deviceId, XKB_KEYMAP_COMPILE_NO_FLAGS);
	xkb_state* newState = newKeymap ? xkb_x11_state_new_from_device (newKeymap, connection, deviceId) : nullptr;
	if (!newState)
	{
		xkb_keymap_unref (newKeymap);
		return false;
	}
	xkb_state_unref (state);
	xkb_keymap_unref (keymap);
	keymap = newKeymap;
	state = newState;
	return true;
}

bool X11Keyboard::handleEvent (const xcb_generic_event_t& event)
{
	if ((event.response_type & 0x7f) != firstEvent)
		return false;
	// every XKB event has its kind in its second byte
	switch (event.pad0)
	{
		case XCB_XKB_NEW_KEYBOARD_NOTIFY:
			if (reinterpret_cast<const xcb_xkb_new_keyboard_notify_event_t&> (event).deviceID == deviceId)
				load ();
			break;
		case XCB_XKB_MAP_NOTIFY:
			load ();
			break;
		case XCB_XKB_STATE_NOTIFY:
		{
			auto& notify = reinterpret_cast<const xcb_xkb_state_notify_event_t&> (event);
			xkb_state_update_mask (state, notify.baseMods, notify.latchedMods, notify.lockedMods,
			                       static_cast<xkb_layout_index_t> (notify.baseGroup),
			                       static_cast<xkb_layout_index_t> (notify.latchedGroup), notify.lockedGroup);
			break;
		}
		default: break;
	}
	return true;
}

KeyEvent X11Keyboard::keyOf (xcb_keycode_t keycode) const
{
	KeyEvent key;
	key.virtualKey = virtualKeyOf (xkb_state_key_get_one_sym (state, keycode));
	if (key.virtualKey != VirtualKey::None)
		return key;
	char text[16];
	const int length = xkb_state_key_get_utf8 (state, keycode, text, sizeof (text));
	// control characters (Ctrl with a letter) type nothing
	if (length > 0 && static_cast<size_t> (length) < sizeof (text) &&
	    static_cast<unsigned char> (text[0]) >= 0x20 && text[0] != 0x7f)
		key.text.assign (text, static_cast<size_t> (length));
	return key;
}

} // namespace VSTGUI
