#pragma once

#include "../lib/keyevent.h"
#include "pluginterfaces/base/ftypes.h"

namespace VSTGUI {

/** A key a VST 3 host hands a view (IPlugView::onKeyDown and onKeyUp): the character it
    types (UTF-16; 0 for none), a virtual key code of the SDK's VirtualKeyCodes and its
    KeyModifier bits, as the toolkit's key. A character typed with Ctrl alone (a shortcut)
    types no text. */
KeyEvent keyEventFromVst3 (Steinberg::char16 character, Steinberg::int16 keyCode,
                           Steinberg::int16 modifiers);

} // namespace VSTGUI
