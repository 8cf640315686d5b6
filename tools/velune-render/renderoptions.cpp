#include "renderoptions.h"


namespace velune {
namespace render {

namespace {

struct ValueOption
{
	const char* option;
	const char* title;  // of the plug-in parameter
	const char* unit;   // for the usage text
};

constexpr ValueOption kValueOptions[] = {
    {"--level", "Level", "dB"},         {"--mix", "Mix", "%"},
    {"--predelay", "Predelay", "ms"},   {"--rvb-time", "Rvb Time", "s"},
    {"--diffusion", "Diffusion", "%"},  {"--lpcut", "LPCut", "Hz"},
};

const ValueOption* findValueOption (const std::string& name)
{
	for (const ValueOption& option : kValueOptions)
		if (name == option.option)
			return &option;
	return nullptr;
}

} // namespace

bool parseRenderOptions (int argc, const char* const* argv, RenderOptions& options,
                         std::string& error)
{
	std::vector<std::string> files;
	for (int index = 1; index < argc; ++index)
	{
		const std::string argument = argv[index];
		if (argument.size () < 2 || argument[0] != '-')
		{
			files.push_back (argument);
			continue;
		}
		if (argument == "--help" || argument == "-h")
		{
			options.help = true;
			return true;
		}
		if (argument == "--bypass")
		{
			options.bypass = true;
			continue;
		}

		// "--name value" or "--name=value"; a value may start with '-'.
		const std::size_t equals = argument.find ('=');
		const std::string name = argument.substr (0, equals);
		const ValueOption* valueOption = findValueOption (name);
		if (!valueOption && name != "--plugin")
		{
			error = "unknown option '" + argument + "' (see --help)";
			return false;
		}
		std::string value;
		if (equals != std::string::npos)
			value = argument.substr (equals + 1);
		else if (index + 1 < argc)
			value = argv[++index];
		else
		{
			error = "option " + name + " needs a value";
			return false;
		}

		if (valueOption)
			options.parameters.push_back ({name, valueOption->title, value});
		else
			options.pluginPath = value;
	}

	if (files.empty () || files.size () > 2)
	{
		error = files.empty () ? "no output file given (see --help)"
		                       : "too many files given; expected [IN] OUT (see --help)";
		return false;
	}
	options.outputPath = files.back ();
	if (files.size () == 2)
		options.inputPath = files.front ();
	return true;
}

std::string usageText ()
{
	std::string text =
	    "usage: velune-render [options] [IN] OUT\n"
	    "Renders IN (mono or stereo; mono feeds both inputs) through Olvana Velune into\n"
	    "OUT (stereo, the same file format and rate as IN), with the reverb tail appended.\n"
	    "Without IN, renders a built-in drum-like test sound at 48 kHz to a 24-bit WAV.\n"
	    "\n"
	    "options (values in the parameter's own units):\n";
	for (const ValueOption& option : kValueOptions)
	{
		std::string line = "  " + std::string (option.option) + " " + option.unit;
		line.resize (20, ' ');
		text += line + option.title + "\n";
	}
	text +=
	    "  --bypass          Bypass on\n"
	    "  --plugin PATH     the Olvana_Velune.vst3 bundle to load\n"
	    "                    (default: the one built beside this program)\n"
	    "  -h, --help        this text\n";
	return text;
}

} // namespace render
} // namespace velune
