// Cost of PlugProcessor::process on 512-frame stereo blocks after the start-up
// rebuild cycle, in 32 and 64 bits: with the default parameter values, and
// with Diffusion automated every block, so that the smoothed diffusion never
// settles and the diffuser gains are recomputed every frame.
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

enum class Automation
{
	none,
	diffusion
};

template <typename Sample, Automation automation>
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

	// Every activation starts with a rebuild of the wet path.
	const auto preRollBlocks = static_cast<int64_t> (kRebuildCycleMs * 0.001 * sampleRate / kBlockFrames) + 1;
	for (int64_t block = 0; block < preRollBlocks; ++block)
		processor->process (buffers.prepare (kBlockFrames));

	velune::hostkit::ParameterChanges changes;
	bool diffusionHigh = false;
	for (auto _ : state)
	{
		changes.clear ();
		if (automation == Automation::diffusion)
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

BENCHMARK_TEMPLATE (processBlocks, float, Automation::none)->Arg (44100)->Arg (48000)->Arg (96000);
BENCHMARK_TEMPLATE (processBlocks, double, Automation::none)->Arg (44100)->Arg (48000)->Arg (96000);
BENCHMARK_TEMPLATE (processBlocks, float, Automation::diffusion)->Arg (48000);
BENCHMARK_TEMPLATE (processBlocks, double, Automation::diffusion)->Arg (48000);

} // namespace

BENCHMARK_MAIN ();
