// The test host's audio thread: a thread of its own that runs the work handed to it, one
// piece at a time, while the main thread waits.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace velune {
namespace testing {

class AudioThread
{
public:
	AudioThread ();
	~AudioThread ();
	AudioThread (const AudioThread&) = delete;
	AudioThread& operator= (const AudioThread&) = delete;

	/** Runs `work` on the thread and returns when it is done. */
	void run (const std::function<void ()>& work);
	bool isCurrent () const { return std::this_thread::get_id () == thread.get_id (); }

private:
	void loop ();

	std::mutex mutex;
	std::condition_variable changed;
	const std::function<void ()>* pending = nullptr;
	bool stopping = false;
	std::thread thread;
};

} // namespace testing
} // namespace velune
