// Display text of a plain parameter value: fixed point with `precision`
// digits after the point, no units. Shared by the two range parameter classes.
#pragma once

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/vsttypes.h"

namespace Steinberg {
namespace Vst {

/** Writes `plain` with `precision` decimals into `string`; on failure the
    text is left empty. */
inline void printPlainValue (ParamValue plain, int32 precision, String128 string)
{
	UString wrapper (string, str16BufferSize (String128));
	if (!wrapper.printFloat (plain, precision))
		string[0] = 0;
}

} // namespace Vst
} // namespace Steinberg
