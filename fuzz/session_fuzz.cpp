// A host session driven by the bytes: any sample rate (also ones that are
// refused), any block size up to the maximum, 32 or 64 bits, in place or not;
// parameter queues with any points at any offsets (NaN, infinities, values
// out of range, unknown tags, Bypass); setState with any bytes between
// process calls; deactivation and new set-ups. For finite input the output
// stays finite, and nothing touches memory it does not own.
#include "fuzzcheck.h"

#include "parameterchanges.h"
#include "plugparamblock.h"
#include "plugprocessor.h"
#include "processbuffers.h"

#include "public.sdk/source/common/memorystream.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Small enough to keep a session fast under the sanitizers; at low rates
// (which also make the smallest buffers) it passes the start-up rebuild.
constexpr int32 kMaxFramesPerSession = 4096;
// Each activation allocates and clears buffers for the rate; higher rates
// only make them larger (the tests sweep up to 768 kHz).
constexpr double kMaxRate = 96000.;
constexpr double kUsualRates[] = {1000., 4000., 8000., 22050., 44100., 48000.};

double anyDouble (FuzzedDataProvider& input)
{
	const uint64_t bits = input.ConsumeIntegral<uint64_t> ();
	double value = 0.;
	std::memcpy (&value, &bits, sizeof (value));
	return value;
}

/** A usual rate, any double (finite ones folded into -kMaxRate..kMaxRate),
    or any value in 0..kMaxRate. */
double anyRate (FuzzedDataProvider& input)
{
	switch (input.ConsumeIntegralInRange (0, 2))
	{
		case 0: return input.PickValueInArray (kUsualRates);
		case 1:
		{
			const double rate = anyDouble (input);
			return std::isfinite (rate) ? std::fmod (rate, kMaxRate) : rate;
		}
		default: return input.ConsumeFloatingPointInRange (0., kMaxRate);
	}
}

/** A parameter value: any double or one in 0..1. */
double anyValue (FuzzedDataProvider& input)
{
	return input.ConsumeBool () ? anyDouble (input) : input.ConsumeProbability<double> ();
}

bool setUp (IAudioProcessor& processor, int32 sampleSize, int32 maxFrames, double rate)
{
	ProcessSetup setup {kRealtime, sampleSize, maxFrames, rate};
	const tresult result = processor.setupProcessing (setup);
	FUZZ_CHECK ((result == kResultOk) ==
	            (std::isfinite (rate) && rate >= PlugProcessor::kMinSampleRate));
	return result == kResultOk;
}

template <typename Sample>
void runSession (PlugProcessor& processor, FuzzedDataProvider& input, int32 maxFrames)
{
	velune::hostkit::StereoProcessBuffers<Sample> buffers (maxFrames, input.ConsumeBool ());
	velune::hostkit::ParameterChanges changes (16, 8);
	uint32_t noise = input.ConsumeIntegral<uint32_t> ();
	int32 framesLeft = kMaxFramesPerSession;
	bool active = true;

	while (input.remaining_bytes () > 0 && framesLeft > 0)
	{
		switch (input.ConsumeIntegralInRange (0, 4))
		{
			case 0:
			case 1:
			{
				const int32 frames = std::min (input.ConsumeIntegralInRange (0, maxFrames), framesLeft);
				framesLeft -= frames;
				changes.clear ();
				const int32 queues = input.ConsumeIntegralInRange (0, 4);
				for (int32 q = 0; q < queues; ++q)
				{
					const auto id = input.ConsumeIntegralInRange<ParamID> (0, kNumPlugParams + 1);
					const int32 points = input.ConsumeIntegralInRange (1, 4);
					for (int32 p = 0; p < points; ++p)
						changes.addPoint (id, input.ConsumeIntegral<int32> (), anyValue (input));
				}
				// Finite input: noise of any level up to +120 dB, or silence.
				const double level = input.ConsumeBool () ? std::pow (10., input.ConsumeIntegralInRange (-30, 6)) : 0.;
				for (int32 ch = 0; ch < 2; ++ch)
					for (int32 i = 0; i < frames; ++i)
					{
						noise = noise * 1664525u + 1013904223u;
						buffers.input (ch)[i] = static_cast<Sample> (level * (noise / 4294967296. - 0.5));
					}
				FUZZ_CHECK (processor.process (buffers.prepare (frames, input.ConsumeBool () ? &changes : nullptr)) == kResultOk);
				for (int32 ch = 0; ch < 2; ++ch)
					for (int32 i = 0; i < frames; ++i)
						FUZZ_CHECK (std::isfinite (buffers.output (ch)[i]));
				break;
			}
			case 2:
			{
				std::vector<uint8_t> state = input.ConsumeBytes<uint8_t> (kPlugStateSize);
				auto stream = owned (new MemoryStream (state.data (), static_cast<TSize> (state.size ())));
				processor.setState (stream);
				break;
			}
			case 3:
			{
				auto stream = owned (new MemoryStream);
				FUZZ_CHECK (processor.getState (stream) == kResultOk);
				processor.getTailSamples ();
				break;
			}
			default:
				// Off, perhaps a new rate, on again: the block size and sample
				// size stay, as the buffers are made for them.
				processor.setActive (false);
				setUp (processor, buffers.kSampleSize, maxFrames, anyRate (input));
				active = processor.setActive (true) == kResultOk;
				FUZZ_CHECK (active);
				break;
		}
	}
	if (active)
		processor.setActive (false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
	FuzzedDataProvider input (data, size);
	auto processor = owned (new PlugProcessor);
	FUZZ_CHECK (processor->initialize (nullptr) == kResultOk);
	const bool wide = input.ConsumeBool ();
	const int32 maxFrames = input.ConsumeIntegralInRange (1, 8192);
	setUp (*processor, wide ? kSample64 : kSample32, maxFrames, anyRate (input));
	FUZZ_CHECK (processor->setActive (true) == kResultOk);
	if (wide)
		runSession<double> (*processor, input, maxFrames);
	else
		runSession<float> (*processor, input, maxFrames);
	processor->terminate ();
	return 0;
}
