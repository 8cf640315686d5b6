// PlugBypassParameter: the host's bypass switch, a parameter of step count 1
// that shows "Off" up to 0.5 and "On" above. Typed text is either of these
// two texts or a number, limited to 0..1.
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg {
namespace Vst {

class PlugBypassParameter : public Parameter
{
public:
	/** No units, step count 1, root unit, no short title; the default is both
	    the info's default and the current normalized value. */
	PlugBypassParameter (const TChar* title, ParamID tag, ParamValue defaultValueNormalized,
	                     int32 flags);
	~PlugBypassParameter () override;

	/** "On" or "Off" as the parameter shows them, or a finite number limited
	    to 0..1; false for any other text. */
	bool fromString (const TChar* string, ParamValue& valueNormalized) const SMTG_OVERRIDE;
};

} // namespace Vst
} // namespace Steinberg
