#include "lv2ports.h"

#include <cctype>

namespace velune {
namespace lv2 {

using Steinberg::Vst::kPlugParams;
using Steinberg::Vst::PlugParamDefinition;

std::string controlPortName (const PlugParamDefinition& definition)
{
	if (isEnabledPort (definition))
		return "Enabled";
	std::string name;
	for (const Steinberg::char16* c = definition.title; *c; ++c)
		name += *c < 128 ? static_cast<char> (*c) : '?';
	return name;
}

std::string controlPortSymbol (const PlugParamDefinition& definition)
{
	if (isEnabledPort (definition))
		return "enabled";
	std::string symbol;
	for (char c : controlPortName (definition))
		symbol += std::isalnum (static_cast<unsigned char> (c))
		              ? static_cast<char> (std::tolower (static_cast<unsigned char> (c)))
		              : '_';
	return symbol;
}

float defaultPortValue (const PlugParamDefinition& definition)
{
	if (isEnabledPort (definition))
		return definition.defaultPlain > 0.5 ? 0.f : 1.f;
	return static_cast<float> (definition.defaultPlain);
}

ControlPortValues defaultPortValues ()
{
	ControlPortValues defaults {};
	for (const PlugParamDefinition& definition : kPlugParams)
		defaults.values[definition.tag] = defaultPortValue (definition);
	return defaults;
}

} // namespace lv2
} // namespace velune
