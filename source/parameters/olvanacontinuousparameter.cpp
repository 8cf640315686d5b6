#include "olvanacontinuousparameter.h"

#include "plainvaluetext.h"

#include <algorithm>

namespace Steinberg {
namespace Vst {

OlvanaContinuousParameter::OlvanaContinuousParameter (const TChar* title, ParamID tag,
                                                      const TChar* units, ParamValue minPlain,
                                                      ParamValue maxPlain,
                                                      ParamValue defaultValueNormalized,
                                                      int32 flags)
: RangeParameter (title, tag, units, minPlain, maxPlain, minPlain, 0, flags)
{
	info.defaultNormalizedValue = valueNormalized = defaultValueNormalized;
}

OlvanaContinuousParameter::~OlvanaContinuousParameter () = default;

bool OlvanaContinuousParameter::fromString (const TChar* string, ParamValue& valueNormalized) const
{
	ParamValue plain = 0.;
	if (!readPlainValue (string, plain))
		return false;
	valueNormalized = toNormalized (std::clamp (plain, getMin (), getMax ()));
	return true;
}

} // namespace Vst
} // namespace Steinberg
