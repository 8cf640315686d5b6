// OlvanaContinuousParameter: what the plug-in's continuous parameters share, whatever their
// mapping: how they are made and how a typed value is read. The subclasses map the
// normalized value onto min..max and write the display text.
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg {
namespace Vst {

class OlvanaContinuousParameter : public RangeParameter
{
public:
	/** Continuous (step count 0), root unit, no short title; the default is both the info's
	    default and the current normalized value. The subclasses take this constructor. */
	OlvanaContinuousParameter (const TChar* title, ParamID tag, const TChar* units,
	                           ParamValue minPlain, ParamValue maxPlain,
	                           ParamValue defaultValueNormalized, int32 flags);
	~OlvanaContinuousParameter () override;

	/** A typed plain value, limited to min..max and mapped by the parameter's own
	    toNormalized; false for text that is not a finite number. */
	bool fromString (const TChar* string, ParamValue& valueNormalized) const SMTG_OVERRIDE;
};

} // namespace Vst
} // namespace Steinberg
