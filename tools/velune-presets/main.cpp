// velune-presets: writes the factory presets (resource/presets/) from their table, through
// the Olvana Velune bundle.
//   velune-presets [--plugin PATH] FOLDER
#include "commandline.h"
#include "presetwriter.h"
#include "programpath.h"

#include <iostream>

namespace {

int fail (const std::string& message)
{
	std::cerr << "velune-presets: " << message << "\n";
	return 1;
}

const char* const kUsage =
    "usage: velune-presets [--plugin PATH] FOLDER\n"
    "Writes the factory presets of Olvana Velune as .vstpreset files into FOLDER\n"
    "(the repository keeps them in resource/presets/).\n"
    "\n"
    "  --plugin PATH     the Olvana_Velune.vst3 bundle to write them with\n"
    "                    (default: the one built beside this program)\n"
    "  -h, --help        this text\n";

} // namespace

int main (int argc, char** argv)
{
	velune::tools::CommandLine line (argc, argv);
	std::string bundle = velune::tools::besideProgram (VELUNE_BUNDLE_FROM_PROGRAM);
	std::string folder;
	std::string error;
	while (line.next ())
	{
		if (line.argument () == "--help" || line.argument () == "-h")
		{
			std::cout << kUsage;
			return 0;
		}
		if (line.name () == "--plugin")
		{
			if (!line.value (bundle, error))
				return fail (error);
		}
		else if (line.isOption ())
			return fail ("unknown option '" + line.argument () + "' (see --help)");
		else if (folder.empty ())
			folder = line.argument ();
		else
			return fail ("more than one folder given (see --help)");
	}
	if (folder.empty ())
		return fail ("no folder given (see --help)");
	if (!velune::presets::writeFactoryPresets (bundle, folder, error))
		return fail (error);
	return 0;
}
