// velune-snapshot: draws the Olvana Velune editor into a PNG file, offscreen,
// with the parameters at given values (for the README's picture and tests).
#include "programpath.h"
#include "snapshot.h"
#include "snapshotoptions.h"

#include <filesystem>
#include <iostream>

namespace {

using namespace velune::snapshot;

/** The resources of the bundle built beside this program, else of the one installed with
    it; their places relative to the program are fixed by the build
    (VELUNE_BUNDLE_FROM_PROGRAM, VELUNE_INSTALLED_BUNDLE_FROM_PROGRAM). */
std::string defaultResourceFolder ()
{
	return velune::tools::firstBesideProgram ({VELUNE_BUNDLE_FROM_PROGRAM "/Contents/Resources",
	                                           VELUNE_INSTALLED_BUNDLE_FROM_PROGRAM "/Contents/Resources"});
}

} // namespace

int main (int argc, char** argv)
{
	SnapshotOptions options;
	std::string error;
	if (!parseSnapshotOptions (argc, argv, options, error))
	{
		std::cerr << "velune-snapshot: " << error << "\n";
		return 1;
	}
	if (options.help)
	{
		std::cout << velune::tools::helpText (snapshotHelp ());
		return 0;
	}
	const std::string resources =
	    options.resourceFolder.empty () ? defaultResourceFolder () : options.resourceFolder;
	if (!writeSnapshot (options, resources, error))
	{
		std::cerr << "velune-snapshot: " << error << "\n";
		return 1;
	}
	return 0;
}
