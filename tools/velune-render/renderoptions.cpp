#include "renderoptions.h"

#include "toolarguments.h"

#include <cmath>
#include <cstdlib>

namespace velune {
namespace render {

namespace {

constexpr double kMinRate = 8000.0;
constexpr double kMaxRate = 384000.0;

bool parseRate (const std::string& text, double& rate)
{
	char* end = nullptr;
	rate = std::strtod (text.c_str (), &end);
	return !text.empty () && end == text.c_str () + text.size () && rate >= kMinRate && rate <= kMaxRate &&
	       rate == std::floor (rate);
}

} // namespace

bool parseRenderOptions (int argc, const char* const* argv, RenderOptions& options,
                         std::string& error)
{
	bool rateGiven = false;
	auto ownOption = [&] (tools::CommandLine& line, std::string& error) {
		const std::string name = line.name ();
		const tools::OptionTaken impulse = line.takeSwitch ("--impulse", error);
		if (impulse != tools::OptionTaken::no)
		{
			if (impulse == tools::OptionTaken::yes)
				options.builtIn = BuiltInInput::impulse;
			return impulse;
		}
		if (name != "--plugin" && name != "--plot" && name != "--rate")
			return tools::OptionTaken::no;
		std::string value;
		if (!line.value (value, error))
			return tools::OptionTaken::failed;
		if (name == "--plugin")
			options.pluginPath = value;
		else if (name == "--plot")
			options.plotPath = value;
		else if (!parseRate (value, options.builtInRate))
		{
			error = "--rate '" + value + "' is not a whole number of Hz from 8000 to 384000";
			return tools::OptionTaken::failed;
		}
		else
			rateGiven = true;
		return tools::OptionTaken::yes;
	};
	tools::ToolArguments arguments;
	if (!tools::readToolArguments (argc, argv, {1, 2, "[IN] OUT"}, ownOption, arguments, error))
		return false;
	options.parameters = arguments.parameters;
	options.help = arguments.help;
	if (!arguments.files.empty ())
	{
		options.outputPath = arguments.files.back ();
		if (arguments.files.size () == 2)
			options.inputPath = arguments.files.front ();
	}
	if (!options.help && !options.inputPath.empty () && options.builtIn == BuiltInInput::impulse)
	{
		error = "--impulse renders an impulse of its own: give only OUT";
		return false;
	}
	if (!options.help && !options.inputPath.empty () && rateGiven)
	{
		error = "--rate sets the rate of a built-in input; IN keeps its own";
		return false;
	}
	return true;
}

std::string usageText ()
{
	return "usage: velune-render [options] [IN] OUT\n"
	       "Renders IN (mono or stereo; mono feeds both inputs) through Olvana Velune into\n"
	       "OUT (stereo, the same file format and rate as IN), with the reverb tail appended.\n"
	       "Without IN, renders a built-in drum-like test sound to a 24-bit WAV, or with\n"
	       "--impulse the impulse response to a 32-bit float WAV.\n"
	       "\n"
	       "options (values in the parameter's own units):\n" +
	       tools::parameterOptionsUsage () +
	       "  --impulse         render a unit impulse on both channels: the impulse response\n"
	       "  --rate HZ         sample rate of the built-in input (default 48000)\n"
	       "  --plot FILE.png   also draw input and output (waveform envelopes in dB against\n"
	       "                    time, both channels) with the settings into FILE.png\n"
	       "  --plugin PATH     the Olvana_Velune.vst3 bundle to load\n"
	       "                    (default: the one built beside this program)\n"
	       "  -h, --help        this text\n"
	       "On a terminal, renders of more than 5 s of sound show their progress on stderr.\n";
}

} // namespace render
} // namespace velune
