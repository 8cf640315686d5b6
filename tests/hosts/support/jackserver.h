// A JACK server of its own for a host test: jackd on its dummy driver (no
// sound card), under a name no other run uses, so that servers of tests
// running at once do not meet.
#pragma once

#include "hosthome.h"
#include "hostprocess.h"

#include <map>
#include <memory>
#include <string>

namespace velune {
namespace testing {

class JackServer
{
public:
	/** Starts jackd with `home`'s environment, its log in the home. */
	explicit JackServer (const HostHome& home);

	/** Whether clients can connect, waiting up to `timeoutSeconds` for it to get there. */
	bool waitUntilRunning (int timeoutSeconds);
	/** The environment that connects a client to this server (and never starts another). */
	std::map<std::string, std::string> clientEnvironment () const;
	std::string log () const { return process->log (); }

private:
	std::string name;
	std::map<std::string, std::string> environment;
	std::unique_ptr<HostProcess> process;
};

} // namespace testing
} // namespace velune
