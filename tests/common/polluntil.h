// Waiting for a result in the tests of windows and event loops: the test runs
// the loop until the result is there, never for a fixed time after which it
// asserts.
#pragma once

#include <chrono>
#include <functional>

namespace velune {
namespace testing {

/** How long a test waits for a result that should come within a few timer ticks. Only a
    result that never comes uses it up, so it is generous: on a busy machine the X server
    (or Wine) and the editor's timer may take a while. */
constexpr int kResultTimeoutMs = 10000;

/** Calls `step` until `done` holds, for at most `timeoutMs`; whether `done` holds. */
inline bool pollUntil (const std::function<bool ()>& done, const std::function<void ()>& step,
                       int timeoutMs = kResultTimeoutMs)
{
	const auto deadline = std::chrono::steady_clock::now () + std::chrono::milliseconds (timeoutMs);
	while (!done ())
	{
		if (std::chrono::steady_clock::now () >= deadline)
			return false;
		step ();
	}
	return true;
}

} // namespace testing
} // namespace velune
