// Typed parameter text: whether it starts with a number, on every platform
// as the SDK's text scanner decides it on Linux (sscanf "%lf"). The SDK's
// Windows scanner takes a text without any number as read (and leaves the
// value as it was), so the controller asks this first.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <cstdio>
#include <string>

namespace Steinberg {
namespace Vst {

inline bool startsWithNumber (const TChar* text)
{
	if (!text)
		return false;
	std::string ascii;
	for (; *text; ++text)
		ascii += *text < 0x80 ? static_cast<char> (*text) : '?';
	double value = 0.;
	return std::sscanf (ascii.c_str (), "%lf", &value) == 1;
}

} // namespace Vst
} // namespace Steinberg
