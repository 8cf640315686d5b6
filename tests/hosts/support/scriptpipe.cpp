#include "scriptpipe.h"

#include "polluntil.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace velune {
namespace testing {

namespace {

constexpr char kFinished[] = "BatchCommand finished: ";

int elapsedMs (std::chrono::steady_clock::time_point start)
{
	using namespace std::chrono;
	return static_cast<int> (duration_cast<milliseconds> (steady_clock::now () - start).count ());
}

bool writeAll (int fd, const std::string& text)
{
	size_t written = 0;
	while (written < text.size ())
	{
		const ssize_t count = write (fd, text.data () + written, text.size () - written);
		if (count < 0 && errno != EINTR)
			return false;
		if (count > 0)
			written += static_cast<size_t> (count);
	}
	return true;
}

} // namespace

ScriptPipe::ScriptPipe (const std::string& folder)
{
	const std::string suffix = "." + std::to_string (getuid ());
	toPath = folder + "/audacity_script_pipe.to" + suffix;
	fromPath = folder + "/audacity_script_pipe.from" + suffix;
}

ScriptPipe::~ScriptPipe ()
{
	if (toFd >= 0)
		close (toFd);
	if (fromFd >= 0)
		close (fromFd);
}

bool ScriptPipe::connect (int timeoutMs)
{
	const auto start = std::chrono::steady_clock::now ();
	// Audacity reads the first pipe once it exists; a writer cannot open it before that
	if (!pollUntil ([&] { return (toFd = open (toPath.c_str (), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0; },
	                [] { usleep (20000); }, timeoutMs))
		return false;
	fcntl (toFd, F_SETFL, fcntl (toFd, F_GETFL) & ~O_NONBLOCK);
	fromFd = open (fromPath.c_str (), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (fromFd < 0)
		return false;
	// Until its project is active, Audacity drops a command and answers "\n" alone; a
	// harmless command is sent until one is answered.
	while (elapsedMs (start) < timeoutMs)
	{
		if (!writeAll (toFd, "Help: Command=Help\n"))
			return false;
		const std::string answer = nextAnswer (timeoutMs - elapsedMs (start));
		if (succeeded (answer))
			return true;
		if (answer != "\n")
			return false;
		usleep (100000);
	}
	return false;
}

std::string ScriptPipe::command (const std::string& command, int timeoutMs)
{
	if (toFd < 0 || !writeAll (toFd, command + "\n"))
		return {};
	return nextAnswer (timeoutMs);
}

bool ScriptPipe::succeeded (const std::string& answer)
{
	const std::string ok = std::string (kFinished) + "OK\n";
	return answer.size () >= ok.size () && answer.compare (answer.size () - ok.size (), ok.size (), ok) == 0;
}

std::string ScriptPipe::nextAnswer (int timeoutMs)
{
	const auto start = std::chrono::steady_clock::now ();
	while (elapsedMs (start) < timeoutMs)
	{
		// Audacity writes each answer at once (one flush of its lines), so a "\n" alone is
		// a whole answer: that of a dropped command.
		if (received == "\n")
		{
			received.clear ();
			return "\n";
		}
		const size_t finished = received.find (kFinished);
		const size_t end = finished == std::string::npos ? finished : received.find ("\n\n", finished);
		if (end != std::string::npos)
		{
			std::string answer = received.substr (0, end + 1);
			received.erase (0, end + 2);
			return answer;
		}
		pollfd readable {fromFd, POLLIN, 0};
		if (poll (&readable, 1, 100) <= 0)
			continue;
		char chunk[4096];
		const ssize_t count = read (fromFd, chunk, sizeof (chunk));
		if (count > 0)
			received.append (chunk, static_cast<size_t> (count));
		else
			usleep (20000);  // no writer yet: the pipe reads as closed until Audacity opens it
	}
	return {};
}

} // namespace testing
} // namespace velune
