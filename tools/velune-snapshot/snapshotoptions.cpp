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

tools::ToolHelp snapshotHelp ()
{
	tools::ToolHelp help;
	help.name = "velune-snapshot";
	help.purpose = "draw the Olvana Velune editor into a PNG file";
	help.synopsis = "[options] OUT.png";
	help.description = {
	    "Draws the editor of the Olvana Velune plug-in into the PNG file OUT.png, offscreen (it needs no "
	    "window and no display), with the parameters at the values the options give, as a host's window "
	    "shows it. OUT.png is written through a temporary file beside it; one that exists and is no "
	    "regular file is refused."};
	help.options = tools::parameterOptionsHelp ();
	help.options.insert (
	    help.options.end (),
	    {{"--about", "the about panel's button on: the version line shows"},
	     {"--scale S", "the editor's zoom, as a host's window shows it at that size: 0.5 to 3 (default 1)"},
	     {"--resources DIR", "the folder with plug.uidesc, its images and fonts (default: the resources of "
	                         "the bundle built beside this program, else of the one installed with it)"},
	     {"-h, --help", "this text"}});
	help.notes = {tools::presetLookupHelp ()};
	help.examples = {{"velune-snapshot --preset \"Dark Swell\" dark.png",
	                  "draws the editor with the factory preset Dark Swell"},
	                 {"velune-snapshot --about --scale 2 editor.png",
	                  "draws the editor at 200 % with its version line"}};
	return help;
}

} // namespace snapshot
} // namespace velune
