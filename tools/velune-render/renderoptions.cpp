#include "renderoptions.h"

#include "audiofile.h"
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

tools::ToolHelp renderHelp ()
{
	tools::ToolHelp help;
	help.name = "velune-render";
	help.purpose = "render sound files through the Olvana Velune reverse reverb";
	help.synopsis = "[options] [IN] OUT";
	help.description = {
	    "Renders IN through the Olvana Velune plug-in, loading its VST 3 bundle as a host does, and "
	    "writes OUT: stereo, at the sample rate of IN, with the reverb tail appended. A mono IN feeds "
	    "both inputs. Without IN it renders a built-in drum-like test sound (48 kHz, 24-bit WAV), or "
	    "with --impulse the impulse response (32-bit float WAV).",
	    audioFilesHelp (),
	    "OUT is written through a temporary file beside it, which replaces it only when the render is "
	    "complete; an OUT that exists and is no regular file is refused."};
	help.options = tools::parameterOptionsHelp ();
	help.options.insert (
	    help.options.end (),
	    {{"--impulse", "render a unit impulse on both channels instead of IN: OUT is the impulse response, "
	                   "as long as the plug-in's tail (Rvb Time plus half a second)"},
	     {"--rate HZ", "the sample rate of the built-in input (test sound or impulse): a whole number of Hz "
	                   "from 8000 to 384000 (default 48000)"},
#if VELUNE_RENDER_PLOTS
	     {"--plot FILE.png", "also draw the input and the output as waveform envelopes (the peak of each "
	                         "channel in short stretches, in dBFS) against time, with the settings above them"},
#endif
	     {"--plugin PATH", "the Olvana_Velune.vst3 bundle to load, or a folder that holds it (such as "
	                       "~/.vst3); default: the bundle built beside this program, else the one installed "
	                       "with it"},
	     {"-h, --help", "this text"}});
	help.notes = {tools::presetLookupHelp (),
	              "Values are taken as a host's entry field takes them; one that is not a number or lies "
	              "outside its range is refused. Errors are told on standard error, with a non-zero exit "
	              "status. On a terminal, renders of more than 5 seconds of sound show their progress on "
	              "standard error."};
	help.examples = {
	    {"velune-render demo.wav", "renders the built-in test sound with the default settings"},
	    {"velune-render --preset \"Vocal Swell\" --mix 50 vocal.wav out.flac",
	     "renders vocal.wav with the factory preset Vocal Swell, but Mix at 50 %, into a FLAC file"},
	    {"velune-render --impulse --predelay 40 --rvb-time 0.8 --plot ir.png ir.wav",
	     "writes the impulse response of these settings and its picture"}};
	return help;
}

} // namespace render
} // namespace velune
