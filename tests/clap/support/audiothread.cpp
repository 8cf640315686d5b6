#include "audiothread.h"

namespace velune {
namespace testing {

AudioThread::AudioThread () : thread ([this] { loop (); }) {}

AudioThread::~AudioThread ()
{
	{
		std::lock_guard<std::mutex> lock (mutex);
		stopping = true;
	}
	changed.notify_all ();
	thread.join ();
}

void AudioThread::run (const std::function<void ()>& work)
{
	std::unique_lock<std::mutex> lock (mutex);
	pending = &work;
	changed.notify_all ();
	changed.wait (lock, [this] { return pending == nullptr; });
}

void AudioThread::loop ()
{
	std::unique_lock<std::mutex> lock (mutex);
	for (;;)
	{
		changed.wait (lock, [this] { return pending || stopping; });
		if (stopping)
			return;
		(*pending) ();
		pending = nullptr;
		changed.notify_all ();
	}
}

} // namespace testing
} // namespace velune
