#include "snapshotoptions.h"

#include "toolarguments.h"

#include "vstgui/plugin-bindings/editorzoom.h"

#include <cmath>
#include <cstdlib>

namespace velune {
namespace snapshot {

namespace {

bool parseScale (const std::string& text, double& scale)
{
	char* end = nullptr;
	scale = std::strtod (text.c_str (), &end);
	return !text.empty () && end == text.c_str () + text.size () &&
	       scale >= VSTGUI::EditorZoom::kMinZoom && scale <= VSTGUI::EditorZoom::kMaxZoom;
}

} // namespace

bool parseSnapshotOptions (int argc, const char* const* argv, SnapshotOptions& options,
                           std::string& error)
{
	auto ownOption = [&options] (tools::CommandLine& line, std::string& error) {
		const std::string name = line.name ();
		const tools::OptionTaken about = line.takeSwitch ("--about", error);
		if (about != tools::OptionTaken::no)
		{
			options.about = about == tools::OptionTaken::yes;
			return about;
		}
		if (name != "--scale" && name != "--resources")
			return tools::OptionTaken::no;
		std::string value;
		if (!line.value (value, error))
			return tools::OptionTaken::failed;
		if (name == "--resources")
			options.resourceFolder = value;
		else if (!parseScale (value, options.scale))
		{
			error = "--scale '" + value + "' is not a number from 0.5 to 3";
			return tools::OptionTaken::failed;
		}
		return tools::OptionTaken::yes;
	};
	tools::ToolArguments arguments;
	if (!tools::readToolArguments (argc, argv, {1, 1, "OUT.png"}, ownOption, arguments, error))
		return false;
	options.parameters = arguments.parameters;
	options.help = arguments.help;
	if (!arguments.files.empty ())
		options.outputPath = arguments.files.front ();
	return true;
}

std::string usageText ()
{
	return "usage: velune-snapshot [options] OUT.png\n"
	       "Draws the Olvana Velune editor into the PNG file OUT.png, without a window.\n"
	       "\n"
	       "options (values in the parameter's own units):\n" +
	       tools::parameterOptionsUsage () +
	       "  --about           the about panel's button on (the version line shows)\n"
	       "  --scale S         the editor's zoom, as a host's window shows it at that size\n"
	       "                    (0.5 to 3; default 1)\n"
	       "  --resources DIR   the folder with plug.uidesc, its images and fonts\n"
	       "                    (default: the bundle built beside this program)\n"
	       "  -h, --help        this text\n";
}

} // namespace snapshot
} // namespace velune
