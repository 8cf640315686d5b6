#include "olvanarangeparameter.h"

#include "plainvaluetext.h"

#include <cmath>

namespace Steinberg {
namespace Vst {

namespace {
// Below this magnitude a plain value is shown as zero, whatever the precision,
// so that a knob parked at its centre never reads "-0.00".
constexpr ParamValue kZeroSnap = 0.00005;
} // namespace

void OlvanaRangeParameter::toString (ParamValue valueNormalized, String128 string) const
{
	ParamValue plain = toPlain (valueNormalized);
	if (std::fabs (plain) < kZeroSnap)
		plain = 0.0;
	printPlainValue (plain, precision, string);
}

} // namespace Vst
} // namespace Steinberg
