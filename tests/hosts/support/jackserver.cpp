#include "jackserver.h"

#include "runprogram.h"

#include <atomic>
#include <unistd.h>

namespace velune {
namespace testing {

JackServer::JackServer (const HostHome& home)
{
	static std::atomic<int> count {0};
	name = "velune-test-" + std::to_string (getpid ()) + "-" + std::to_string (++count);
	environment = home.environment ();
	for (const auto& [variable, value] : clientEnvironment ())
		environment[variable] = value;
	process = std::make_unique<HostProcess> (
	    "jackd", std::vector<std::string> {"--no-realtime", "-d", "dummy", "-r", "48000", "-p", "512"}, environment,
	    home.file ("jackd.log"));
}

bool JackServer::waitUntilRunning (int timeoutSeconds)
{
	std::string assignments;
	for (const auto& [variable, value] : environment)
		assignments += variable + "='" + value + "' ";
	return runProgram ("jack_wait", {"--wait", "--timeout", std::to_string (timeoutSeconds)}, assignments).exitCode == 0;
}

std::map<std::string, std::string> JackServer::clientEnvironment () const
{
	return {{"JACK_DEFAULT_SERVER", name}, {"JACK_NO_START_SERVER", "1"}};
}

} // namespace testing
} // namespace velune
