// The command line of velune-render:
//   velune-render [options] [IN] OUT
#pragma once

#include <string>
#include <vector>

namespace velune {
namespace render {

/** A parameter typed on the command line: the option, the title of the
    plug-in parameter it sets, and the text as typed (plain units). */
struct ParameterEntry
{
	std::string option;
	std::string title;
	std::string text;
};

struct RenderOptions
{
	std::string pluginPath;  // empty: the bundle built beside the tool
	std::string inputPath;   // empty: the built-in test sound
	std::string outputPath;
	std::vector<ParameterEntry> parameters;
	bool bypass = false;
	bool help = false;
};

/** False with a one-line error for an unknown option, a missing value or a
    wrong number of files. */
bool parseRenderOptions (int argc, const char* const* argv, RenderOptions& options,
                         std::string& error);

std::string usageText ();

} // namespace render
} // namespace velune
