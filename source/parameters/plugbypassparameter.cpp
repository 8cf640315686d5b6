#include "plugbypassparameter.h"

#include "plainvaluetext.h"

#include "pluginterfaces/base/ustring.h"

#include <algorithm>

namespace Steinberg {
namespace Vst {

PlugBypassParameter::PlugBypassParameter (const TChar* title, ParamID tag,
                                          ParamValue defaultValueNormalized, int32 flags)
: Parameter (title, tag, nullptr, defaultValueNormalized, 1, flags)
{
}

PlugBypassParameter::~PlugBypassParameter () = default;

bool PlugBypassParameter::fromString (const TChar* string, ParamValue& valueNormalized) const
{
	if (!string)
		return false;
	for (ParamValue shown : {0., 1.})
	{
		String128 text {};
		toString (shown, text);
		if (strcmp16 (text, string) == 0)
		{
			valueNormalized = shown;
			return true;
		}
	}
	ParamValue typed = 0.;
	if (!readPlainValue (string, typed))
		return false;
	valueNormalized = std::clamp (typed, 0., 1.);
	return true;
}

} // namespace Vst
} // namespace Steinberg
