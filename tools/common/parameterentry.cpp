#include "parameterentry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace velune {
namespace tools {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

bool findParameter (IEditController& controller, const std::string& title, int32 flags,
                    ParameterInfo& info)
{
	for (int32 index = 0; index < controller.getParameterCount (); ++index)
	{
		if (controller.getParameterInfo (index, info) != kResultOk)
			continue;
		if (flags ? (info.flags & flags) != 0 : asciiText (info.title) == title)
			return true;
	}
	return false;
}

std::string formatNumber (double value)
{
	char text[32];
	std::snprintf (text, sizeof (text), "%g", value);
	return text;
}

/** Whole text a finite number, as strtod reads it. */
bool parseNumber (const std::string& text, double& number)
{
	if (text.empty ())
		return false;
	char* end = nullptr;
	number = std::strtod (text.c_str (), &end);
	return end == text.c_str () + text.size () && std::isfinite (number);
}

} // namespace

std::string asciiText (const TChar* text)
{
	std::string result;
	for (int32 index = 0; index < 128 && text[index] != 0; ++index)
		result += text[index] < 128 ? static_cast<char> (text[index]) : '?';
	return result;
}

bool enterParameterText (IEditController& controller, const ParameterEntry& entry,
                         ParameterValue& value, std::string& error)
{
	ParameterInfo info {};
	if (!findParameter (controller, entry.title, 0, info))
	{
		error = "the plug-in has no parameter '" + entry.title + "' for " + entry.option;
		return false;
	}
	const double minPlain = controller.normalizedParamToPlain (info.id, 0.0);
	const double maxPlain = controller.normalizedParamToPlain (info.id, 1.0);
	const std::string units = asciiText (info.units);
	const std::string range = entry.title + " takes " + formatNumber (minPlain) + " to " +
	                          formatNumber (maxPlain) + (units.empty () ? "" : " " + units);

	double plain = 0.0;
	if (!parseNumber (entry.text, plain))
	{
		error = entry.option + " '" + entry.text + "' is not a number; " + range;
		return false;
	}
	// The bounds come back through the parameter's mapping; allow its rounding.
	const double slack = 1e-9 * (std::fabs (minPlain) + std::fabs (maxPlain));
	if (plain < minPlain - slack || plain > maxPlain + slack)
	{
		error = entry.option + " " + entry.text + " is out of range; " + range;
		return false;
	}

	String128 text16 {};
	for (size_t index = 0; index < entry.text.size () && index < 127; ++index)
		text16[index] = static_cast<TChar> (entry.text[index]);
	ParamValue normalized = 0.0;
	if (controller.getParamValueByString (info.id, text16, normalized) != kResultOk)
	{
		error = entry.option + " '" + entry.text + "' is not a number; " + range;
		return false;
	}
	value = {info.id, normalized};
	return true;
}

bool bypassOn (IEditController& controller, ParameterValue& value, std::string& error)
{
	ParameterInfo info {};
	if (!findParameter (controller, {}, ParameterInfo::kIsBypass, info))
	{
		error = "the plug-in has no bypass parameter";
		return false;
	}
	value = {info.id, 1.0};
	return true;
}

} // namespace tools
} // namespace velune
