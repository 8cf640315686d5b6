// The command line of velune-snapshot:
//   velune-snapshot [options] OUT.png
#pragma once

#include "parameteroptions.h"
#include "toolhelp.h"

#include <string>

namespace velune {
namespace snapshot {

struct SnapshotOptions
{
	std::string outputPath;
	std::string resourceFolder;  // empty: the resources of the bundle built beside the tool
	tools::ParameterOptions parameters;
	double scale = 1.0;
	bool about = false;
	bool help = false;
};

/** False with a one-line error for an unknown option, a missing or unusable
    value, or not exactly one output file. */
bool parseSnapshotOptions (int argc, const char* const* argv, SnapshotOptions& options,
                           std::string& error);

/** The help of velune-snapshot: its --help text and its manual page. */
tools::ToolHelp snapshotHelp ();

} // namespace snapshot
} // namespace velune
