// The command line every tool reads the same way: --help, the parameter
// options, the tool's own options and its file arguments.
#pragma once

#include "parameteroptions.h"

#include <functional>
#include <string>
#include <vector>

namespace velune {
namespace tools {

struct ToolArguments
{
	ParameterOptions parameters;
	std::vector<std::string> files;
	bool help = false;
};

/** How many file arguments a tool takes, and their synopsis for errors. */
struct FileArguments
{
	std::size_t least;
	std::size_t most;
	const char* synopsis;
};

/** Takes the current argument when it is one of the tool's own options. */
using OwnOptionReader = std::function<OptionTaken (CommandLine& line, std::string& error)>;

/** Reads every argument; stops early at --help (or -h). False with a one-line
    error for an unknown option, an option without its value, a switch with
    one, too few or too many files, or '-' for a file. */
bool readToolArguments (int argc, const char* const* argv, const FileArguments& expected,
                        const OwnOptionReader& ownOption, ToolArguments& arguments,
                        std::string& error);

} // namespace tools
} // namespace velune
