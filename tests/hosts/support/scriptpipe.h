// Audacity's scripting pipes (mod-script-pipe), from the script's side: a
// command is one line, its answer lines that end with "BatchCommand finished:
// OK" (or "Failed!") and an empty line. Audacity keeps the pipes for the first
// script that opens them, until that script closes them, so one ScriptPipe
// serves a whole Audacity run.
#pragma once

#include <string>

namespace velune {
namespace testing {

class ScriptPipe
{
public:
	/** The pipes audacity_script_pipe.to.UID and .from.UID in `folder`. */
	explicit ScriptPipe (const std::string& folder);
	~ScriptPipe ();
	ScriptPipe (const ScriptPipe&) = delete;
	ScriptPipe& operator= (const ScriptPipe&) = delete;

	/** Opens the pipes and waits until Audacity runs commands: until it made its pipes and
	    its project window is the active one (before that it answers nothing and drops the
	    command). Whether it did within `timeoutMs`. */
	bool connect (int timeoutMs);
	/** Sends `command` and waits up to `timeoutMs` for its answer; the answer, or an empty
	    text on a time-out. */
	std::string command (const std::string& command, int timeoutMs = 120000);

	/** Whether `answer` ends with the OK of a finished command. */
	static bool succeeded (const std::string& answer);

private:
	/** The next answer ("\n" alone for a command Audacity dropped), empty on a time-out. */
	std::string nextAnswer (int timeoutMs);

	std::string toPath;
	std::string fromPath;
	int toFd {-1};
	int fromFd {-1};
	std::string received;
};

} // namespace testing
} // namespace velune
