// OlvanaRangeParameter: a continuous parameter with the SDK's linear mapping
// whose display text shows values within 0.00005 of zero as exactly zero.
#pragma once

#include "olvanacontinuousparameter.h"

namespace Steinberg {
namespace Vst {

class OlvanaRangeParameter : public OlvanaContinuousParameter
{
public:
	using OlvanaContinuousParameter::OlvanaContinuousParameter;

	/** Plain value with `precision` decimals; |plain| < 0.00005 prints as zero. */
	void toString (ParamValue valueNormalized, String128 string) const SMTG_OVERRIDE;
};

} // namespace Vst
} // namespace Steinberg
