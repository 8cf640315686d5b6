#include "parameteroptions.h"

#include "plugparams.h"

#include <cctype>
#include <sstream>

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

/** A value of the table as the help shows it: 0.35, 16000. */
std::string number (ParamValue value)
{
	std::ostringstream text;
	text << value;
	return text.str ();
}

} // namespace

OptionTaken takeParameterOption (CommandLine& line, ParameterOptions& options, std::string& error)
{
	if (line.name () == "--preset")
		return line.value (options.preset, error) ? OptionTaken::yes : OptionTaken::failed;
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

std::vector<HelpOption> parameterOptionsHelp ()
{
	std::vector<HelpOption> options;
	for (const PlugParamDefinition& definition : kPlugParams)
	{
		const std::string title = asciiText (definition.title);
		if (definition.mapping == PlugParamMapping::bypassSwitch)
		{
			options.push_back ({optionName (definition), title + " on: the input passes through unchanged"});
			continue;
		}
		const std::string units = asciiText (definition.units);
		options.push_back ({optionName (definition) + " " + units,
		                    title + ", from " + number (definition.minPlain) + " to " +
		                        number (definition.maxPlain) + " " + units + " (default " +
		                        number (definition.defaultPlain) + ")"});
	}
	options.push_back ({"--preset PRESET",
	                    "start from a preset: its name as the editor's preset list shows it (a factory "
	                    "preset such as \"Vocal Swell\", or one of your own), or a .vstpreset file. "
	                    "An unknown name lists the names there are. The options above override the "
	                    "preset's values, wherever they stand on the command line."});
	return options;
}

std::string presetLookupHelp ()
{
	return "A preset's name is looked up as the editor's preset list shows it: among the factory presets "
	       "inside the bundle, and the user's and the system's presets in "
#ifdef _WIN32
	       "Documents\\VST3 Presets\\Olvana Soft\\Olvana Velune and "
	       "%PROGRAMDATA%\\VST3 Presets\\Olvana Soft\\Olvana Velune."
#else
	       "~/.vst3/presets/Olvana Soft/Olvana Velune, /usr/share/vst3/presets/Olvana Soft/Olvana Velune "
	       "and /usr/local/share/vst3/presets/Olvana Soft/Olvana Velune."
#endif
	    ;
}

} // namespace tools
} // namespace velune
