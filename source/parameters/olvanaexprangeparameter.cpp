#include "olvanaexprangeparameter.h"

#include "plainvaluetext.h"

#include <algorithm>
#include <cmath>

namespace Steinberg {
namespace Vst {

OlvanaExpRangeParameter::OlvanaExpRangeParameter (const TChar* title, ParamID tag,
                                                  const TChar* units, ParamValue minPlain,
                                                  ParamValue maxPlain,
                                                  ParamValue defaultValueNormalized, int32 flags)
: RangeParameter (title, tag, units, minPlain, maxPlain, minPlain, 0, flags)
{
	info.defaultNormalizedValue = valueNormalized = defaultValueNormalized;
}

OlvanaExpRangeParameter::~OlvanaExpRangeParameter () = default;

void OlvanaExpRangeParameter::toString (ParamValue valueNormalized, String128 string) const
{
	printPlainValue (toPlain (valueNormalized), precision, string);
}

bool OlvanaExpRangeParameter::fromString (const TChar* string, ParamValue& valueNormalized) const
{
	return readRangeValue (*this, string, valueNormalized);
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
