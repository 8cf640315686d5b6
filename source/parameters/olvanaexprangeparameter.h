// OlvanaExpRangeParameter: a continuous parameter whose normalized value maps
// exponentially onto min..max (equal steps give equal ratios). Both bounds
// must be above zero.
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg {
namespace Vst {

class OlvanaExpRangeParameter : public RangeParameter
{
public:
	/** Continuous (step count 0), root unit, no short title; the default is
	    both the info's default and the current normalized value. */
	OlvanaExpRangeParameter (const TChar* title, ParamID tag, const TChar* units,
	                         ParamValue minPlain, ParamValue maxPlain,
	                         ParamValue defaultValueNormalized, int32 flags);
	~OlvanaExpRangeParameter () override;

	/** Plain value with `precision` decimals. */
	void toString (ParamValue valueNormalized, String128 string) const SMTG_OVERRIDE;
	/** A typed plain value, limited to min..max and mapped logarithmically;
	    false for text that is not a finite number. */
	bool fromString (const TChar* string, ParamValue& valueNormalized) const SMTG_OVERRIDE;

	/** min * exp (normalized * ln (max / min)); not limited. */
	ParamValue toPlain (ParamValue valueNormalized) const SMTG_OVERRIDE;
	/** ln (plain / min) / ln (max / min) of the plain value limited to
	    min..max, so a value at or below zero never yields a NaN. */
	ParamValue toNormalized (ParamValue plainValue) const SMTG_OVERRIDE;
};

} // namespace Vst
} // namespace Steinberg
