#include "renderoptions.h"

#include "toolarguments.h"

namespace velune {
namespace render {

bool parseRenderOptions (int argc, const char* const* argv, RenderOptions& options,
                         std::string& error)
{
	auto ownOption = [&options] (tools::CommandLine& line, std::string& error) {
		if (line.name () != "--plugin")
			return tools::OptionTaken::no;
		return line.value (options.pluginPath, error) ? tools::OptionTaken::yes
		                                              : tools::OptionTaken::failed;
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
	return true;
}

std::string usageText ()
{
	return "usage: velune-render [options] [IN] OUT\n"
	       "Renders IN (mono or stereo; mono feeds both inputs) through Olvana Velune into\n"
	       "OUT (stereo, the same file format and rate as IN), with the reverb tail appended.\n"
	       "Without IN, renders a built-in drum-like test sound at 48 kHz to a 24-bit WAV.\n"
	       "\n"
	       "options (values in the parameter's own units):\n" +
	       tools::parameterOptionsUsage () +
	       "  --plugin PATH     the Olvana_Velune.vst3 bundle to load\n"
	       "                    (default: the one built beside this program)\n"
	       "  -h, --help        this text\n";
}

} // namespace render
} // namespace velune
