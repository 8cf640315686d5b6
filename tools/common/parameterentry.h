// Typed parameter values, taken as a host's entry field takes them: the
// parameter is found by its title, the text is checked to be a number inside
// the parameter's plain range, and the controller's parameter object turns
// the text into the normalized value (getParamValueByString).
#pragma once

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <string>

namespace velune {
namespace tools {

/** A parameter value as typed: the option or name it came with, the
    parameter's title and the text. */
struct ParameterEntry
{
	std::string option;
	std::string title;
	std::string text;
};

struct ParameterValue
{
	Steinberg::Vst::ParamID id;
	Steinberg::Vst::ParamValue normalized;
};

/** A UTF-16 text (at most 128 units, as in a String128) with every character
    outside ASCII shown as '?'. */
std::string asciiText (const Steinberg::Vst::TChar* text);

/** False with a one-line error naming the parameter and its range when the
    text is not a number or lies outside the range. */
bool enterParameterText (Steinberg::Vst::IEditController& controller, const ParameterEntry& entry,
                         ParameterValue& value, std::string& error);

/** The parameter flagged as the plug-in's bypass, switched on. */
bool bypassOn (Steinberg::Vst::IEditController& controller, ParameterValue& value,
               std::string& error);

} // namespace tools
} // namespace velune
