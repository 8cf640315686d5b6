// velune-manpages FOLDER: writes the manual pages of the tools the Debian package installs
// (FOLDER/velune-render.1, FOLDER/velune-snapshot.1) from the help their --help prints.
#include "plugversion.h"
#include "renderoptions.h"
#include "snapshotoptions.h"
#include "toolhelp.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

bool writePage (const std::filesystem::path& folder, const velune::tools::ToolHelp& help)
{
	const std::filesystem::path file = folder / (help.name + ".1");
	std::ofstream stream (file, std::ios::binary | std::ios::trunc);
	stream << velune::tools::manualPage (help, Steinberg::Vst::kPlugVersionShortStr);
	stream.close ();
	if (!stream)
		std::cerr << "velune-manpages: cannot write '" << file.string () << "'\n";
	return static_cast<bool> (stream);
}

} // namespace

int main (int argc, char** argv)
{
	if (argc != 2)
	{
		std::cerr << "usage: velune-manpages FOLDER\n";
		return 2;
	}
	const bool written = writePage (argv[1], velune::render::renderHelp ()) &&
	                     writePage (argv[1], velune::snapshot::snapshotHelp ());
	return written ? 0 : 1;
}
