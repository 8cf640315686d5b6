#include "hostprocess.h"

#include "polluntil.h"

#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace velune {
namespace testing {

HostProcess::HostProcess (const std::string& program, const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment, const std::string& logFile)
: logFile (logFile)
{
	// everything the child needs is made before the fork
	std::map<std::string, std::string> variables;
	for (char** entry = environ; *entry; ++entry)
	{
		const std::string text = *entry;
		const size_t equals = text.find ('=');
		if (equals != std::string::npos)
			variables[text.substr (0, equals)] = text.substr (equals + 1);
	}
	for (const auto& [name, value] : environment)
		variables[name] = value;
	std::vector<std::string> texts;
	for (const auto& [name, value] : variables)
		texts.push_back (name + "=" + value);
	std::vector<char*> envp;
	for (std::string& text : texts)
		envp.push_back (text.data ());
	envp.push_back (nullptr);
	std::vector<std::string> words {program};
	words.insert (words.end (), arguments.begin (), arguments.end ());
	std::vector<char*> argv;
	for (std::string& word : words)
		argv.push_back (word.data ());
	argv.push_back (nullptr);
	const int log = open (logFile.c_str (), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

	pid = fork ();
	if (pid == 0)
	{
		// its own process group, so that ending it ends what it started too
		setpgid (0, 0);
		const int devNull = open ("/dev/null", O_RDONLY);
		dup2 (devNull, STDIN_FILENO);
		dup2 (log, STDOUT_FILENO);
		dup2 (log, STDERR_FILENO);
		execvpe (argv[0], argv.data (), envp.data ());
		_exit (127);
	}
	if (pid > 0)
		setpgid (pid, pid);  // also here: whichever runs first
	if (log >= 0)
		close (log);
}

HostProcess::~HostProcess ()
{
	stop ();
}

bool HostProcess::isRunning ()
{
	if (pid <= 0 || ended)
		return false;
	int status = 0;
	if (waitpid (pid, &status, WNOHANG) == pid)
		ended = true;
	return !ended;
}

void HostProcess::signal (int number) const
{
	if (pid > 0 && !ended)
		kill (pid, number);
}

bool HostProcess::stop (int timeoutMs)
{
	if (!isRunning ())
		return true;
	kill (-pid, SIGTERM);
	const bool endedWhenAsked = pollUntil ([&] { return !isRunning (); }, [] { usleep (20000); }, timeoutMs);
	if (!endedWhenAsked)
	{
		kill (-pid, SIGKILL);
		waitpid (pid, nullptr, 0);
		ended = true;
	}
	return endedWhenAsked;
}

std::string HostProcess::log () const
{
	std::ifstream file (logFile, std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf ();
	return text.str ();
}

void preloadLibrary (std::map<std::string, std::string>& environment, const std::string& library)
{
	const std::filesystem::path path (library);
	environment["LD_PRELOAD"] = path.filename ().string ();
	std::string searchPath = path.parent_path ().string ();
	if (const char* inherited = std::getenv ("LD_LIBRARY_PATH"); inherited && *inherited)
		searchPath += std::string (":") + inherited;
	environment["LD_LIBRARY_PATH"] = searchPath;
}

} // namespace testing
} // namespace velune
