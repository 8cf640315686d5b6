// The counters every processing benchmark reports.
#pragma once

#include <benchmark/benchmark.h>

/** Processing time per frame, and seconds of audio per second of processing, for
    `framesPerIteration` frames at `sampleRate` an iteration. */
inline void setFrameCounters (benchmark::State& state, double framesPerIteration, double sampleRate)
{
	using benchmark::Counter;
	state.counters["time_per_frame"] =
	    Counter (framesPerIteration, Counter::kIsIterationInvariantRate | Counter::kInvert);
	state.counters["realtime_factor"] =
	    Counter (framesPerIteration / sampleRate, Counter::kIsIterationInvariantRate);
}
