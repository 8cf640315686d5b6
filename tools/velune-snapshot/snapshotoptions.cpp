#include "snapshotoptions.h"

#include <cmath>
#include <cstdlib>

namespace velune {
namespace snapshot {

namespace {

bool parseScale (const std::string& text, double& scale)
{
	char* end = nullptr;
	scale = std::strtod (text.c_str (), &end);
	return !text.empty () && end == text.c_str () + text.size () && std::isfinite (scale) &&
	       scale >= 0.25 && scale <= 8.0;
}

} // namespace

bool parseSnapshotOptions (int argc, const char* const* argv, SnapshotOptions& options,
                           std::string& error)
{
	std::vector<std::string> files;
	for (int index = 1; index < argc; ++index)
	{
		const std::string argument = argv[index];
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
		if (argument == "--about")
		{
			options.about = true;
			continue;
		}
		if (argument == "--scale" || argument == "--resources")
		{
			if (index + 1 >= argc)
			{
				error = "option " + argument + " needs a value";
				return false;
			}
			const std::string value = argv[++index];
			if (argument == "--resources")
				options.resourceFolder = value;
			else if (!parseScale (value, options.scale))
			{
				error = "--scale '" + value + "' is not a number from 0.25 to 8";
				return false;
			}
			continue;
		}
		if (argument.size () > 1 && argument[0] == '-')
		{
			error = "unknown option '" + argument + "' (see --help)";
			return false;
		}
		const std::size_t equals = argument.find ('=');
		if (equals != std::string::npos)
			options.parameters.push_back (
			    {argument, argument.substr (0, equals), argument.substr (equals + 1)});
		else
			files.push_back (argument);
	}
	if (files.size () != 1)
	{
		error = files.empty () ? "no output file given (see --help)"
		                       : "more than one output file given (see --help)";
		return false;
	}
	options.outputPath = files.front ();
	return true;
}

std::string usageText ()
{
	return "usage: velune-snapshot [options] [TITLE=VALUE ...] OUT.png\n"
	       "Draws the Olvana Velune editor into the PNG file OUT.png, without a window.\n"
	       "TITLE=VALUE sets a parameter by its title, in its own units, for example\n"
	       "  Level=-6 Mix=35 Predelay=80 \"Rvb Time=0.9\" Diffusion=70 LPCut=9000\n"
	       "\n"
	       "options:\n"
	       "  --bypass          Bypass on\n"
	       "  --about           the about panel's button on (the version line shows)\n"
	       "  --scale S         enlarge by S (0.25 to 8; default 1)\n"
	       "  --resources DIR   the folder with plug.uidesc, its images and fonts\n"
	       "                    (default: the bundle built beside this program)\n"
	       "  -h, --help        this text\n";
}

} // namespace snapshot
} // namespace velune
