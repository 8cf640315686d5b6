// OlvanaRangeParameter: a continuous parameter with the SDK's linear mapping
// whose display text shows values within 0.00005 of zero as exactly zero.
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg {
namespace Vst {

class OlvanaRangeParameter : public RangeParameter
{
public:
	/** Continuous (step count 0), root unit, no short title; the default is
	    both the info's default and the current normalized value. */
	OlvanaRangeParameter (const TChar* title, ParamID tag, const TChar* units,
	                      ParamValue minPlain, ParamValue maxPlain,
	                      ParamValue defaultValueNormalized, int32 flags);
	~OlvanaRangeParameter () override;

	/** Plain value with `precision` decimals; |plain| < 0.00005 prints as zero. */
	void toString (ParamValue valueNormalized, String128 string) const SMTG_OVERRIDE;
	/** A typed plain value, limited to min..max; false for text that is not a
	    finite number. */
	bool fromString (const TChar* string, ParamValue& valueNormalized) const SMTG_OVERRIDE;
};

} // namespace Vst
} // namespace Steinberg
