#pragma once

#include <cstdint>
#include <string>

namespace VSTGUI {

/** The keys that mean something besides the text they type. */
enum class VirtualKey : uint8_t
{
	None,
	Enter,
	Escape,
	Tab,
	Backspace,
	Delete,
	Left,
	Right,
	Up,
	Down,
	Home,
	End,
	PageUp,
	PageDown,
};

/** One key press (or release) as each platform's window hands it to the frame: the text the
    key types in UTF-8 (empty for a virtual key and for control characters), the virtual key,
    and the modifiers held (kShift, kControl, kAlt of CButton). */
struct KeyEvent
{
	std::string text;
	VirtualKey virtualKey {VirtualKey::None};
	int32_t modifiers {0};
};

} // namespace VSTGUI
