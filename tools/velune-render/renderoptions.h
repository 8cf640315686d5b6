// The command line of velune-render:
//   velune-render [options] [IN] OUT
#pragma once

#include "parameteroptions.h"

#include <string>

namespace velune {
namespace render {

using tools::ParameterEntry;

struct RenderOptions
{
	std::string pluginPath;  // empty: the bundle built beside the tool
	std::string inputPath;   // empty: the built-in test sound
	std::string outputPath;
	tools::ParameterOptions parameters;
	bool help = false;
};

/** False with a one-line error for an unknown option, a missing value or a
    wrong number of files. */
bool parseRenderOptions (int argc, const char* const* argv, RenderOptions& options,
                         std::string& error);

std::string usageText ();

} // namespace render
} // namespace velune
