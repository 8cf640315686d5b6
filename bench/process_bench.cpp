// Cost of PlugProcessor::process after the start-up rebuild cycle, in 32 and
// 64 bits, through every build of the network's kernels that this CPU runs
// (the widest is the one a plug-in uses; the scalar one is the reference):
// 512-frame blocks with the default parameter values; with Diffusion
// automated every block, so that the smoothed diffusion never settles and
// the diffuser gains are recomputed every frame; on silence long after a
// loud input, where the decayed tail must not fall into subnormal numbers
// (which would make every frame slower); and 512 frames in blocks of one.
#include "processbenchmarks.h"

#include "framecounters.h"

#include "plugprocessor.h"

#include "parameterchanges.h"
#include "plugparams.h"
#include "plugrebuildtiming.h"
#include "processbuffers.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

constexpr int32 kFramesPerIteration = 512;

enum class Scenario
{
	noise,
	automatedDiffusion,
	silenceAfterLoud,
	singleFrames
};

/** A processor whose kernel build the benchmark chooses. */
struct BenchProcessor : PlugProcessor
{
	using PlugProcessor::kernels;
};

/** Processes kFramesPerIteration frames an iteration with `kernels`. */
template <typename Sample, Scenario scenario>
void processBlocks (benchmark::State& state, double sampleRate, const EngineKernels* kernels)
{
	const int32 blockFrames = scenario == Scenario::singleFrames ? 1 : kFramesPerIteration;
	velune::hostkit::StereoProcessBuffers<Sample> buffers (kFramesPerIteration);
	auto processor = owned (new BenchProcessor);
	processor->initialize (nullptr);
	ProcessSetup setup {kRealtime, buffers.kSampleSize, kFramesPerIteration, sampleRate};
	processor->setupProcessing (setup);
	if (processor->setActive (true) != kResultOk)
	{
		state.SkipWithError ("activation failed");
		return;
	}
	processor->kernels = kernels;

	std::mt19937 random (1);
	std::uniform_real_distribution<double> noise (-0.5, 0.5);
	for (int32 ch = 0; ch < 2; ++ch)
		for (int32 i = 0; i < kFramesPerIteration; ++i)
			buffers.input (ch)[i] = static_cast<Sample> (noise (random));

	auto processSeconds = [&] (double seconds) {
		const auto blocks = static_cast<int64_t> (seconds * sampleRate / kFramesPerIteration) + 1;
		for (int64_t block = 0; block < blocks; ++block)
			processor->process (buffers.prepare (kFramesPerIteration));
	};
	// Every activation starts with a rebuild of the wet path.
	processSeconds (kRebuildCycleMs * 0.001);
	if (scenario == Scenario::silenceAfterLoud)
	{
		// A second at full scale, then ten seconds of silence: the tail has
		// long decayed below anything audible when the measurement starts.
		for (int32 ch = 0; ch < 2; ++ch)
			for (int32 i = 0; i < kFramesPerIteration; ++i)
				buffers.input (ch)[i] = static_cast<Sample> (noise (random) * 2.0);
		processSeconds (1.0);
		for (int32 ch = 0; ch < 2; ++ch)
			std::fill_n (buffers.input (ch), kFramesPerIteration, Sample (0));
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
		if (scenario == Scenario::singleFrames)
			for (int32 i = 0; i < kFramesPerIteration; ++i)
				processor->process (buffers.prepare (1));
		else
			processor->process (buffers.prepare (blockFrames, &changes));
		benchmark::DoNotOptimize (buffers.output (0)[blockFrames - 1]);
		benchmark::ClobberMemory ();
	}

	processor->setActive (false);
	processor->terminate ();
	setFrameCounters (state, kFramesPerIteration, sampleRate);
}

using BenchFunction = void (*) (benchmark::State&, double, const EngineKernels*);

struct Case
{
	const char* name;
	BenchFunction function;
	double sampleRate;
};

const Case kCases[] = {
    {"processBlocks<float, noise>/44100", processBlocks<float, Scenario::noise>, 44100.0},
    {"processBlocks<float, noise>/48000", processBlocks<float, Scenario::noise>, 48000.0},
    {"processBlocks<float, noise>/96000", processBlocks<float, Scenario::noise>, 96000.0},
    {"processBlocks<double, noise>/44100", processBlocks<double, Scenario::noise>, 44100.0},
    {"processBlocks<double, noise>/48000", processBlocks<double, Scenario::noise>, 48000.0},
    {"processBlocks<double, noise>/96000", processBlocks<double, Scenario::noise>, 96000.0},
    {"processBlocks<float, automatedDiffusion>/48000",
     processBlocks<float, Scenario::automatedDiffusion>, 48000.0},
    {"processBlocks<double, automatedDiffusion>/48000",
     processBlocks<double, Scenario::automatedDiffusion>, 48000.0},
    {"processBlocks<float, silenceAfterLoud>/48000", processBlocks<float, Scenario::silenceAfterLoud>,
     48000.0},
    {"processBlocks<double, silenceAfterLoud>/48000",
     processBlocks<double, Scenario::silenceAfterLoud>, 48000.0},
    {"processBlocks<float, singleFrames>/48000", processBlocks<float, Scenario::singleFrames>, 48000.0},
    {"processBlocks<double, singleFrames>/48000", processBlocks<double, Scenario::singleFrames>,
     48000.0},
};

} // namespace

void registerProcessBenchmarks ()
{
	for (const Case& c : kCases)
		for (auto build = runnableEngineKernels (); *build; ++build)
		{
			const std::string name = std::string (c.name) + "/" + (*build)->name;
			const EngineKernels* kernels = *build;
			const Case benchCase = c;
			benchmark::RegisterBenchmark (name.c_str (), [benchCase, kernels] (benchmark::State& state) {
				benchCase.function (state, benchCase.sampleRate, kernels);
			});
		}
}

std::vector<std::string> kernelBuildNames ()
{
	std::vector<std::string> names;
	for (auto build = runnableEngineKernels (); *build; ++build)
		names.push_back ((*build)->name);
	return names;
}
