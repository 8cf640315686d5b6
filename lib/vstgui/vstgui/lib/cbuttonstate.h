#pragma once

#include <cstdint>

namespace VSTGUI {

enum CButton : int32_t
{
	kLButton = 1 << 1,
	kMButton = 1 << 2,
	kRButton = 1 << 3,
	kShift = 1 << 4,
	kControl = 1 << 5,
	kAlt = 1 << 6,
	kDoubleClick = 1 << 10,
	/** The modifier that turns a drag or wheel step into a fine one. */
	kZoomModifier = kShift,
};

/** Mouse buttons and keyboard modifiers of a mouse event. */
class CButtonState
{
public:
	constexpr CButtonState (int32_t state = 0) : state (state) {}

	int32_t getModifierState () const { return state & (kShift | kControl | kAlt); }
	bool isLeftButton () const { return (state & kLButton) != 0; }
	bool isDoubleClick () const { return (state & kDoubleClick) != 0; }
	int32_t operator& (int32_t mask) const { return state & mask; }
	bool operator== (const CButtonState& other) const { return state == other.state; }

private:
	int32_t state;
};

enum CMouseEventResult
{
	kMouseEventNotHandled = 0,
	kMouseEventHandled,
	/** The view took the press and wants neither the moves nor the release. */
	kMouseDownEventHandledButDontNeedMovedOrUpEvents,
};

} // namespace VSTGUI
