#include "olvanaexprangeparameter.h"

#include "plainvaluetext.h"

#include <algorithm>
#include <cmath>

namespace Steinberg {
namespace Vst {

void OlvanaExpRangeParameter::toString (ParamValue valueNormalized, String128 string) const
{
	printPlainValue (toPlain (valueNormalized), precision, string);
}

ParamValue OlvanaExpRangeParameter::toPlain (ParamValue valueNormalized) const
{
	return getMin () * std::exp (valueNormalized * std::log (getMax () / getMin ()));
}

ParamValue OlvanaExpRangeParameter::toNormalized (ParamValue plainValue) const
{
	const ParamValue plain = std::clamp (plainValue, getMin (), getMax ());
	return std::log (plain / getMin ()) / std::log (getMax () / getMin ());
}

} // namespace Vst
} // namespace Steinberg
