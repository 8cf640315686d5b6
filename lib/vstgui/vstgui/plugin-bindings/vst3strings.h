// Text between the toolkit (UTF-8) and VST 3's interfaces (UTF-16 in TChar strings).
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <string>

namespace VSTGUI {

/** `text` (zero-terminated UTF-16, may be null) in UTF-8. */
std::string toUTF8 (const Steinberg::Vst::TChar* text);

/** `text` in UTF-16 into `string`, cut at a code point so that it fits with its terminator. */
void toString128 (const std::string& text, Steinberg::Vst::String128 string);

} // namespace VSTGUI
