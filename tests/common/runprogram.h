// Running a program as a user runs it from a shell, for the tests of the tools.
#pragma once

#include <string>
#include <vector>

namespace velune {
namespace testing {

struct RunResult
{
	int exitCode;
	std::string output;  // stdout and stderr
};

/** Runs `program` with `arguments` (each quoted), after the shell assignments in
    `environment` (e.g. "LV2_PATH=/x"), and collects what it prints. */
RunResult runProgram (const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& environment = {});

} // namespace testing
} // namespace velune
