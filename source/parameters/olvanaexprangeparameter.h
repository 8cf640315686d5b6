// OlvanaExpRangeParameter: a continuous parameter whose normalized value maps
// exponentially onto min..max (equal steps give equal ratios). Both bounds
// must be above zero.
#pragma once

#include "olvanacontinuousparameter.h"

namespace Steinberg {
namespace Vst {

class OlvanaExpRangeParameter : public OlvanaContinuousParameter
{
public:
	using OlvanaContinuousParameter::OlvanaContinuousParameter;

	/** Plain value with `precision` decimals. */
	void toString (ParamValue valueNormalized, String128 string) const SMTG_OVERRIDE;

	/** min * exp (normalized * ln (max / min)); not limited. */
	ParamValue toPlain (ParamValue valueNormalized) const SMTG_OVERRIDE;
	/** ln (plain / min) / ln (max / min) of the plain value limited to
	    min..max, so a value at or below zero never yields a NaN. */
	ParamValue toNormalized (ParamValue plainValue) const SMTG_OVERRIDE;
};

} // namespace Vst
} // namespace Steinberg
