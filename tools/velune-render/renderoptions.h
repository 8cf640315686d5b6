// The command line of velune-render:
//   velune-render [options] [IN] OUT
#pragma once

#include "parameteroptions.h"
#include "toolhelp.h"

#include <string>

namespace velune {
namespace render {

using tools::ParameterEntry;

/** What is rendered without IN. */
enum class BuiltInInput
{
	testSound,  // the drum-like test sound
	impulse     // a unit impulse on both channels: OUT is the impulse response
};

struct RenderOptions
{
	std::string pluginPath;  // empty: the bundle built beside the tool
	std::string inputPath;   // empty: the built-in input
	std::string outputPath;
	std::string plotPath;    // empty: no plot
	BuiltInInput builtIn = BuiltInInput::testSound;
	double builtInRate = 48000.0;
	tools::ParameterOptions parameters;
	bool help = false;
};

/** False with a one-line error for an unknown option, a missing or unusable value, a wrong
    number of files, or IN given with --impulse or --rate. */
bool parseRenderOptions (int argc, const char* const* argv, RenderOptions& options,
                         std::string& error);

/** The help of velune-render: its --help text and its manual page. */
tools::ToolHelp renderHelp ();

} // namespace render
} // namespace velune
