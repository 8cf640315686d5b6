#include "claptesthost.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <poll.h>
#endif

namespace velune {
namespace testing {

namespace {

long long nowMs ()
{
	return std::chrono::duration_cast<std::chrono::milliseconds> (
	           std::chrono::steady_clock::now ().time_since_epoch ())
	    .count ();
}

} // namespace

ClapTestHost::ClapTestHost (Offer offer) : offer (offer), mainThread (std::this_thread::get_id ())
{
	host = {clap::kVersion, this, "Velune test host", "Olvana Soft", "", "1.0",
	        [] (const clap::Host* h, const char* id) { return of (h).extension (id); },
	        [] (const clap::Host* h) { ++of (h).restartRequests; },
	        [] (const clap::Host* h) { ++of (h).processRequests; },
	        [] (const clap::Host* h) {
		        ++of (h).callbackRequests;
		        of (h).callbackPending = true;
	        }};
	threadCheck = {[] (const clap::Host* h) { return of (h).isMainThread (); },
	               [] (const clap::Host* h) { return of (h).isAudioThread (); }};
	log = {[] (const clap::Host* h, clap::LogSeverity severity, const char* message) {
		std::lock_guard<std::mutex> lock (of (h).recordMutex);
		of (h).messages.emplace_back (severity, message ? message : "");
	}};
	params = {[] (const clap::Host* h, uint32_t flags) {
		          of (h).expectMain ("params rescan");
		          of (h).rescans.push_back (flags);
	          },
	          [] (const clap::Host* h, clap::Id, uint32_t) { of (h).expectMain ("params clear"); },
	          [] (const clap::Host* h) {
		          of (h).expectNotAudio ("params request_flush");
		          ++of (h).flushRequests;
	          }};
	state = {[] (const clap::Host* h) {
		of (h).expectMain ("state mark_dirty");
		++of (h).dirtyMarks;
	}};
	tail = {[] (const clap::Host* h) {
		of (h).expectAudio ("tail changed");
		++of (h).tailChanges;
	}};
	gui = {[] (const clap::Host*) {},
	       [] (const clap::Host* h, uint32_t width, uint32_t height) {
		       ClapTestHost& self = of (h);
		       self.resizeRequests.emplace_back (width, height);
		       if (self.acceptResize && self.onResize)
			       self.onResize (width, height);
		       return self.acceptResize;
	       },
	       [] (const clap::Host*) { return false; },
	       [] (const clap::Host*) { return false; },
	       [] (const clap::Host*, bool) {}};
	timerSupport = {[] (const clap::Host* h, uint32_t periodMs, clap::Id* id) {
		                ClapTestHost& self = of (h);
		                self.expectMain ("timer-support register_timer");
		                if (!id)
			                return false;
		                *id = self.nextTimerId++;
		                self.timers[*id] = {std::max<uint32_t> (periodMs, 1), nowMs () + periodMs};
		                return true;
	                },
	                [] (const clap::Host* h, clap::Id id) {
		                of (h).expectMain ("timer-support unregister_timer");
		                return of (h).timers.erase (id) == 1;
	                }};
	posixFdSupport = {[] (const clap::Host* h, int fd, uint32_t flags) {
		                  of (h).expectMain ("posix-fd-support register_fd");
		                  return of (h).fds.emplace (fd, flags).second;
	                  },
	                  [] (const clap::Host* h, int fd, uint32_t flags) {
		                  of (h).expectMain ("posix-fd-support modify_fd");
		                  auto found = of (h).fds.find (fd);
		                  if (found == of (h).fds.end ())
			                  return false;
		                  found->second = flags;
		                  return true;
	                  },
	                  [] (const clap::Host* h, int fd) {
		                  of (h).expectMain ("posix-fd-support unregister_fd");
		                  return of (h).fds.erase (fd) == 1;
	                  }};
	presetLoad = {[] (const clap::Host* h, uint32_t, const char* location, const char*, int32_t,
	                  const char* message) {
		              of (h).expectMain ("preset-load on_error");
		              of (h).presetErrors.push_back (std::string (location ? location : "") + ": " +
		                                             (message ? message : ""));
	              },
	              [] (const clap::Host* h, uint32_t, const char* location, const char*) {
		              of (h).expectMain ("preset-load loaded");
		              of (h).presetsLoaded.push_back (location ? location : "");
	              }};
}

ClapTestHost::~ClapTestHost () = default;

const void* ClapTestHost::extension (const char* id)
{
	if (!extensionsAllowed)
		recordViolation (std::string ("get_extension (") + (id ? id : "null") + ") before the plug-in's init");
	if (!id)
		return nullptr;
	const std::pair<const char*, const void*> offered[] = {
	    {clap::kExtThreadCheck, offer.threadCheck ? &threadCheck : nullptr},
	    {clap::kExtLog, &log},
	    {clap::kExtParams, &params},
	    {clap::kExtState, &state},
	    {clap::kExtTail, &tail},
	    {clap::kExtGui, &gui},
	    {clap::kExtTimerSupport, offer.timerSupport ? &timerSupport : nullptr},
	    {clap::kExtPosixFdSupport, offer.posixFdSupport ? &posixFdSupport : nullptr},
	    {clap::kExtPresetLoad, &presetLoad},
	};
	for (const auto& [name, table] : offered)
		if (std::strcmp (id, name) == 0)
			return table;
	return nullptr;
}

void ClapTestHost::serve (const clap::Plugin* plugin)
{
	served = plugin;
}

void ClapTestHost::recordViolation (const std::string& what)
{
	std::lock_guard<std::mutex> lock (recordMutex);
	violations.push_back (what);
}

void ClapTestHost::expectMain (const char* function)
{
	if (!isMainThread ())
		recordViolation (std::string (function) + " off the main thread");
}

void ClapTestHost::expectAudio (const char* function)
{
	if (!isAudioThread ())
		recordViolation (std::string (function) + " off the audio thread");
}

void ClapTestHost::expectNotAudio (const char* function)
{
	if (isAudioThread ())
		recordViolation (std::string (function) + " on the audio thread");
}

std::vector<std::string> ClapTestHost::threadViolations () const
{
	std::lock_guard<std::mutex> lock (recordMutex);
	return violations;
}

std::vector<std::pair<clap::LogSeverity, std::string>> ClapTestHost::logMessages () const
{
	std::lock_guard<std::mutex> lock (recordMutex);
	return messages;
}

std::vector<uint32_t> ClapTestHost::timerPeriods () const
{
	std::vector<uint32_t> periods;
	for (const auto& [id, timer] : timers)
		periods.push_back (timer.periodMs);
	return periods;
}

void ClapTestHost::runOnce (int waitMs)
{
	if (callbackPending.exchange (false) && served && served->onMainThread)
		served->onMainThread (served);
	const auto* timerExtension = served ? static_cast<const clap::PluginTimerSupport*> (
	                                          served->getExtension (served, clap::kExtTimerSupport))
	                                    : nullptr;
	const long long now = nowMs ();
	long long nextDue = now + waitMs;
	std::vector<clap::Id> due;
	for (auto& [id, timer] : timers)
	{
		if (timer.dueMs <= now)
		{
			due.push_back (id);
			timer.dueMs = now + timer.periodMs;
		}
		nextDue = std::min (nextDue, timer.dueMs);
	}
	for (clap::Id id : due)
		if (timerExtension && timers.count (id))  // an earlier timer may have unregistered it
			timerExtension->onTimer (served, id);
#if !defined(_WIN32)
	const auto* fdExtension = served ? static_cast<const clap::PluginPosixFdSupport*> (
	                                       served->getExtension (served, clap::kExtPosixFdSupport))
	                                 : nullptr;
	std::vector<pollfd> watched;
	for (const auto& [fd, flags] : fds)
		watched.push_back ({fd, static_cast<short> ((flags & clap::kPosixFdRead ? POLLIN : 0) |
		                                            (flags & clap::kPosixFdWrite ? POLLOUT : 0)),
		                    0});
	const int wait = static_cast<int> (std::max (0LL, std::min<long long> (nextDue - nowMs (), waitMs)));
	if (poll (watched.data (), watched.size (), wait) > 0)
		for (const pollfd& descriptor : watched)
			if (descriptor.revents && fdExtension && fds.count (descriptor.fd))
			{
				uint32_t flags = 0;
				if (descriptor.revents & POLLIN)
					flags |= clap::kPosixFdRead;
				if (descriptor.revents & POLLOUT)
					flags |= clap::kPosixFdWrite;
				if (descriptor.revents & (POLLERR | POLLHUP))
					flags |= clap::kPosixFdError;
				fdExtension->onFd (served, descriptor.fd, flags);
			}
#else
	// the editor's window lives on the main thread's messages
	MSG message;
	while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
	{
		TranslateMessage (&message);
		DispatchMessageW (&message);
	}
	MsgWaitForMultipleObjects (0, nullptr, FALSE,
	                           static_cast<DWORD> (std::max (0LL, std::min<long long> (nextDue - nowMs (), waitMs))),
	                           QS_ALLINPUT);
#endif
}

void ClapTestHost::runFor (int milliseconds)
{
	const long long end = nowMs () + milliseconds;
	while (nowMs () < end)
		runOnce (static_cast<int> (std::max (0LL, end - nowMs ())));
}

bool ClapTestHost::runUntil (const std::function<bool ()>& done, int timeoutMs)
{
	return pollUntil (done, [this] { runOnce (5); }, timeoutMs);
}

} // namespace testing
} // namespace velune
