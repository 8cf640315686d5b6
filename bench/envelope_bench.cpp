// Cost of one render of the editor's envelope picture: the private engine's start-up
// rebuild, the impulse and 1.6 s after it, at 44.1 kHz. The editor does this on its own
// thread, at most once a timer tick, whenever Predelay, Rvb Time, Diffusion or LPCut moved;
// alternating reverb times make each iteration a fresh render, as while a knob is dragged.
#include "plugimpulseenvelope.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Steinberg::Vst;

void renderEnvelope (benchmark::State& state)
{
	PlugImpulseEnvelope envelope;
	PlugParamBlock settings;
	std::vector<double> levels;
	bool longer = false;
	for (auto _ : state)
	{
		longer = !longer;
		settings.rvbTimeNorm = longer ? 0.7 : 0.15;
		if (!envelope.render (settings, levels))
		{
			state.SkipWithError ("render failed");
			return;
		}
		benchmark::DoNotOptimize (levels.data ());
	}
}

BENCHMARK (renderEnvelope)->Unit (benchmark::kMillisecond);

} // namespace
