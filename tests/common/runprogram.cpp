#include "runprogram.h"

#include <cstdio>
#include <sys/wait.h>

namespace velune {
namespace testing {

RunResult runProgram (const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& environment)
{
	std::string command = environment + " '" + program + "'";
	for (const std::string& argument : arguments)
		command += " '" + argument + "'";
	command += " 2>&1";
	RunResult result {-1, {}};
	FILE* pipe = popen (command.c_str (), "r");
	if (!pipe)
		return result;
	char chunk[512];
	while (size_t count = fread (chunk, 1, sizeof (chunk), pipe))
		result.output.append (chunk, count);
	const int status = pclose (pipe);
	result.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
	return result;
}

} // namespace testing
} // namespace velune
