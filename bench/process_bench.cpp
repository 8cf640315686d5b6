// Cost of PlugProcessor::process on 512-frame stereo blocks after the start-up
// rebuild cycle, in 32 and 64 bits: with the default parameter values; with
// Diffusion automated every block, so that the smoothed diffusion never
// settles and the diffuser gains are recomputed every frame; and on silence
// long after a loud input, where the decayed tail must not fall into
// subnormal numbers (which would make every frame slower).
#include "plugprocessor.h"

#include "parameterchanges.h"
#include "plugparams.h"
#include "plugrebuildtiming.h"
#include "processbuffers.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr int32 kBlockFrames = 512;

enum class Scenario
{
	noise,
	automatedDiffusion,
	silenceAfterLoud
};

/** Processes `seconds` of what the buffers' inputs hold. */
template <typename Sample, Scenario scenario>
void processBlocks (benchmark::State& state)
{
	const double sampleRate = static_cast<double> (state.range (0));
	velune::hostkit::StereoProcessBuffers<Sample> buffers (kBlockFrames);
	auto processor = owned (new PlugProcessor);
	processor->initialize (nullptr);
	ProcessSetup setup {kRealtime, buffers.kSampleSize, kBlockFrames, sampleRate};
	processor->setupProcessing (setup);
	if (processor->setActive (true) != kResultOk)
	{
		state.SkipWithError ("activation failed");
		return;
	}

	std::mt19937 random (1);
	std::uniform_real_distribution<double> noise (-0.5, 0.5);
	for (int32 ch = 0; ch < 2; ++ch)
		for (int32 i = 0; i < kBlockFrames; ++i)
			buffers.input (ch)[i] = static_cast<Sample> (noise (random));

	auto processSeconds = [&] (double seconds) {
		const auto blocks = static_cast<int64_t> (seconds * sampleRate / kBlockFrames) + 1;
		for (int64_t block = 0; block < blocks; ++block)
			processor->process (buffers.prepare (kBlockFrames));
	};
	// Every activation starts with a rebuild of the wet path.
	processSeconds (kRebuildCycleMs * 0.001);
	if (scenario == Scenario::silenceAfterLoud)
	{
		// A second at full scale, then ten seconds of silence: the tail has
		// long decayed below anything audible when the measurement starts.
		for (int32 ch = 0; ch < 2; ++ch)
			for (int32 i = 0; i < kBlockFrames; ++i)
				buffers.input (ch)[i] = static_cast<Sample> (noise (random) * 2.0);
		processSeconds (1.0);
		for (int32 ch = 0; ch < 2; ++ch)
			std::fill_n (buffers.input (ch), kBlockFrames, Sample (0));
		processSeconds (10.0);
	}

	velune::hostkit::ParameterChanges changes;
	bool diffusionHigh = false;
	for (auto _ : state)
	{
		changes.clear ();
		if (scenario == Scenario::automatedDiffusion)
		{
			diffusionHigh = !diffusionHigh;
			changes.addPoint (kDiffusionId, 0, diffusionHigh ? 0.9 : 0.4);
		}
		processor->process (buffers.prepare (kBlockFrames, &changes));
		benchmark::DoNotOptimize (buffers.output (0)[kBlockFrames - 1]);
		benchmark::ClobberMemory ();
	}

	processor->setActive (false);
	processor->terminate ();
	// Processing time per frame, and seconds of audio per second of processing.
	using benchmark::Counter;
	state.counters["time_per_frame"] =
	    Counter (kBlockFrames, Counter::kIsIterationInvariantRate | Counter::kInvert);
	state.counters["realtime_factor"] =
	    Counter (kBlockFrames / sampleRate, Counter::kIsIterationInvariantRate);
}

BENCHMARK_TEMPLATE (processBlocks, float, Scenario::noise)->Arg (44100)->Arg (48000)->Arg (96000);
BENCHMARK_TEMPLATE (processBlocks, double, Scenario::noise)->Arg (44100)->Arg (48000)->Arg (96000);
BENCHMARK_TEMPLATE (processBlocks, float, Scenario::automatedDiffusion)->Arg (48000);
BENCHMARK_TEMPLATE (processBlocks, double, Scenario::automatedDiffusion)->Arg (48000);
BENCHMARK_TEMPLATE (processBlocks, float, Scenario::silenceAfterLoud)->Arg (48000);
BENCHMARK_TEMPLATE (processBlocks, double, Scenario::silenceAfterLoud)->Arg (48000);

} // namespace

BENCHMARK_MAIN ();
