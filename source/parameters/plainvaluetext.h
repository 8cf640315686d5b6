// Display text and typed text of a plain parameter value: fixed point with
// `precision` digits after the point, no units. Shared by the parameter classes.
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg {
namespace Vst {

/** Writes `plain` with `precision` decimals ("%.*lf") into `string`. A text
    that would not fit the 128 units of `string` (a value far out of range)
    leaves it empty; nothing is ever written past its end. */
void printPlainValue (ParamValue plain, int32 precision, String128 string);

/** Reads the number at the start of a typed text, as "%lf" reads it (leading
    white space skipped, anything after the number ignored). False when there
    is no text, no number, the number is not finite (NaN, infinities, numbers
    too large for a double), or the text runs on for more than 127 units
    without ending its number. Never throws. */
bool readPlainValue (const TChar* string, ParamValue& plain);

} // namespace Vst
} // namespace Steinberg
