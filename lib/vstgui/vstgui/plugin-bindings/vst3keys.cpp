#include "vst3keys.h"

#include "../lib/cbuttonstate.h"
#include "vst3strings.h"

namespace VSTGUI {

namespace {

// The values of the SDK's VirtualKeyCodes and KeyModifier (pluginterfaces/base/keycodes.h,
// which the packaged SDK leaves out) that the toolkit uses.
enum Vst3KeyCode : Steinberg::int16
{
	kVst3KeyBack = 1,
	kVst3KeyTab = 2,
	kVst3KeyReturn = 4,
	kVst3KeyEscape = 6,
	kVst3KeySpace = 7,
	kVst3KeyEnd = 9,
	kVst3KeyHome = 10,
	kVst3KeyLeft = 11,
	kVst3KeyUp = 12,
	kVst3KeyRight = 13,
	kVst3KeyDown = 14,
	kVst3KeyPageUp = 15,
	kVst3KeyPageDown = 16,
	kVst3KeyEnter = 19,
	kVst3KeyDelete = 22,
};
enum Vst3KeyModifier : Steinberg::int16
{
	kVst3ShiftKey = 1 << 0,
	kVst3AlternateKey = 1 << 1,
	kVst3CommandKey = 1 << 2,  // Ctrl on Windows and Linux
	kVst3ControlKey = 1 << 3,  // Ctrl on macOS
};

VirtualKey virtualKeyOf (Steinberg::int16 keyCode)
{
	switch (keyCode)
	{
		case kVst3KeyBack: return VirtualKey::Backspace;
		case kVst3KeyTab: return VirtualKey::Tab;
		case kVst3KeyReturn: case kVst3KeyEnter: return VirtualKey::Enter;
		case kVst3KeyEscape: return VirtualKey::Escape;
		case kVst3KeyEnd: return VirtualKey::End;
		case kVst3KeyHome: return VirtualKey::Home;
		case kVst3KeyLeft: return VirtualKey::Left;
		case kVst3KeyUp: return VirtualKey::Up;
		case kVst3KeyRight: return VirtualKey::Right;
		case kVst3KeyDown: return VirtualKey::Down;
		case kVst3KeyPageUp: return VirtualKey::PageUp;
		case kVst3KeyPageDown: return VirtualKey::PageDown;
		case kVst3KeyDelete: return VirtualKey::Delete;
		default: return VirtualKey::None;
	}
}

} // namespace

KeyEvent keyEventFromVst3 (Steinberg::char16 character, Steinberg::int16 keyCode, Steinberg::int16 modifiers)
{
	KeyEvent key;
	if (modifiers & kVst3ShiftKey)
		key.modifiers |= kShift;
	if (modifiers & (kVst3CommandKey | kVst3ControlKey))
		key.modifiers |= kControl;
	if (modifiers & kVst3AlternateKey)
		key.modifiers |= kAlt;
	key.virtualKey = virtualKeyOf (keyCode);
	if (key.virtualKey != VirtualKey::None)
		return key;
	if (character == 0 && keyCode == kVst3KeySpace)
		character = ' ';
	// a lone surrogate is no character; control characters and shortcuts type nothing
	const bool typed = character >= 0x20 && character != 0x7f && (character < 0xd800 || character >= 0xe000);
	const bool shortcut = (key.modifiers & kControl) && !(key.modifiers & kAlt);
	if (typed && !shortcut)
	{
		const Steinberg::Vst::TChar text[2] = {character, 0};
		key.text = toUTF8 (text);
	}
	return key;
}

} // namespace VSTGUI
