#include "parameteroptions.h"

#include "plugparams.h"

#include <cctype>

namespace velune {
namespace tools {

using namespace Steinberg::Vst;

namespace {

/** "--rvb-time" for "Rvb Time". */
std::string optionName (const PlugParamDefinition& definition)
{
	std::string name = "--";
	for (char c : asciiText (definition.title))
		name += c == ' ' ? '-' : static_cast<char> (std::tolower (static_cast<unsigned char> (c)));
	return name;
}

} // namespace

OptionTaken takeParameterOption (CommandLine& line, ParameterOptions& options, std::string& error)
{
	if (line.name () == "--preset")
		return line.value (options.presetPath, error) ? OptionTaken::yes : OptionTaken::failed;
	for (const PlugParamDefinition& definition : kPlugParams)
	{
		const std::string name = optionName (definition);
		if (definition.mapping == PlugParamMapping::bypassSwitch)
		{
			const OptionTaken taken = line.takeSwitch (name, error);
			if (taken == OptionTaken::no)
				continue;
			options.bypass = taken == OptionTaken::yes;
			return taken;
		}
		if (line.name () != name)
			continue;
		std::string text;
		if (!line.value (text, error))
			return OptionTaken::failed;
		options.values.push_back ({name, asciiText (definition.title), text});
		return OptionTaken::yes;
	}
	return OptionTaken::no;
}

bool enterParameterOptions (IEditController& controller, const ParameterOptions& options,
                            std::vector<ParameterValue>& values, std::string& error)
{
	for (const ParameterEntry& entry : options.values)
	{
		ParameterValue value {};
		if (!enterParameterText (controller, entry, value, error))
			return false;
		values.push_back (value);
	}
	if (options.bypass)
	{
		ParameterValue value {};
		if (!bypassOn (controller, value, error))
			return false;
		values.push_back (value);
	}
	return true;
}

std::string parameterOptionsUsage ()
{
	std::string text;
	for (const PlugParamDefinition& definition : kPlugParams)
	{
		const bool isSwitch = definition.mapping == PlugParamMapping::bypassSwitch;
		std::string line = "  " + optionName (definition) + (isSwitch ? "" : " " + asciiText (definition.units));
		line.resize (20, ' ');
		text += line + asciiText (definition.title) + (isSwitch ? " on" : "") + "\n";
	}
	return text +
	       "  --preset FILE     start from a .vstpreset file; the options above override\n"
	       "                    its values, wherever they stand on the command line\n";
}

} // namespace tools
} // namespace velune
