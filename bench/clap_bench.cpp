// Cost of the CLAP plug-in's process, called through the format's own functions as a host
// calls them, on the same 512-frame blocks of noise at 48 kHz as processBlocks: with the
// default values, and with Diffusion automated by a parameter event every block. The
// plug-in runs the widest kernel build this CPU has, so the difference to
// processBlocks<...>/48000/<widest build> is what the adapter costs.
#include "framecounters.h"

#include "clapabi.h"
#include "clapfactory.h"
#include "plugparams.h"
#include "plugrebuildtiming.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr uint32_t kFramesPerIteration = 512;
constexpr double kSampleRate = 48000.0;

/** A host with no extensions. */
const clap::Host kHost {clap::kVersion, nullptr, "velune_bench", "", "", "",
                        [] (const clap::Host*, const char*) -> const void* { return nullptr; },
                        [] (const clap::Host*) {}, [] (const clap::Host*) {}, [] (const clap::Host*) {}};

/** The events of one block: none, or one value at its first frame. */
struct BlockEvents
{
	clap::ParamValueEvent value {};
	bool hasValue = false;
	clap::InputEvents list {this,
	                        [] (const clap::InputEvents* self) -> uint32_t {
		                        return static_cast<const BlockEvents*> (self->context)->hasValue ? 1 : 0;
	                        },
	                        [] (const clap::InputEvents* self, uint32_t) -> const clap::EventHeader* {
		                        return &static_cast<const BlockEvents*> (self->context)->value.header;
	                        }};
};

const clap::OutputEvents kNoOutput {nullptr, [] (const clap::OutputEvents*, const clap::EventHeader*) { return true; }};

template <typename Sample>
void clapProcessBlocks (benchmark::State& state, bool automateDiffusion)
{
	const clap::PluginFactory& factory = velune::clapadapter::pluginFactory ();
	const clap::Plugin* plugin =
	    factory.createPlugin (&factory, &kHost, factory.getPluginDescriptor (&factory, 0)->id);
	if (!plugin || !plugin->init (plugin) ||
	    !plugin->activate (plugin, kSampleRate, 1, kFramesPerIteration) || !plugin->startProcessing (plugin))
	{
		state.SkipWithError ("the plug-in did not start");
		return;
	}

	std::vector<Sample> channels[4];
	std::mt19937 random (1);
	std::uniform_real_distribution<double> noise (-0.5, 0.5);
	for (auto& channel : channels)
	{
		channel.resize (kFramesPerIteration);
		for (Sample& sample : channel)
			sample = static_cast<Sample> (noise (random));
	}
	Sample* inputs[2] = {channels[0].data (), channels[1].data ()};
	Sample* outputs[2] = {channels[2].data (), channels[3].data ()};
	clap::AudioBuffer in {}, out {};
	in.channelCount = out.channelCount = 2;
	if constexpr (sizeof (Sample) == sizeof (double))
	{
		in.data64 = inputs;
		out.data64 = outputs;
	}
	else
	{
		in.data32 = inputs;
		out.data32 = outputs;
	}
	BlockEvents events;
	events.value.header = {sizeof (clap::ParamValueEvent), 0, clap::kCoreEventSpace, clap::kEventParamValue, 0};
	events.value.paramId = Steinberg::Vst::kDiffusionId;
	events.value.noteId = -1;
	events.value.portIndex = events.value.channel = events.value.key = -1;
	const clap::Process process {-1, kFramesPerIteration, nullptr, &in, &out, 1, 1, &events.list, &kNoOutput};

	// Every activation starts with a rebuild of the wet path.
	const auto startBlocks = static_cast<int> (Steinberg::Vst::kRebuildCycleMs * 0.001 * kSampleRate / kFramesPerIteration) + 1;
	for (int block = 0; block < startBlocks; ++block)
		plugin->process (plugin, &process);

	bool diffusionHigh = false;
	for (auto _ : state)
	{
		events.hasValue = automateDiffusion;
		diffusionHigh = !diffusionHigh;
		events.value.value = diffusionHigh ? 0.9 : 0.4;
		plugin->process (plugin, &process);
		benchmark::DoNotOptimize (outputs[0][kFramesPerIteration - 1]);
		benchmark::ClobberMemory ();
	}

	plugin->stopProcessing (plugin);
	plugin->deactivate (plugin);
	plugin->destroy (plugin);
	setFrameCounters (state, kFramesPerIteration, kSampleRate);
}

// Named as processBlocks' cases, without a build: the plug-in picks its own.
const bool kRegistered = [] {
	benchmark::RegisterBenchmark ("clapProcessBlocks<float, noise>/48000", clapProcessBlocks<float>, false);
	benchmark::RegisterBenchmark ("clapProcessBlocks<double, noise>/48000", clapProcessBlocks<double>, false);
	benchmark::RegisterBenchmark ("clapProcessBlocks<float, automatedDiffusion>/48000", clapProcessBlocks<float>, true);
	benchmark::RegisterBenchmark ("clapProcessBlocks<double, automatedDiffusion>/48000", clapProcessBlocks<double>,
	                              true);
	return true;
}();

} // namespace
