// Values outside 0..1, NaN and infinities, from a state or from the host,
// at low and high sample rates: the engine stays within its buffers and
// its output stays finite.
#include "engine/engineprobe.h"

#include <cmath>
#include <limits>
#include <string>

namespace Steinberg {
namespace Vst {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity ();
const double kBadValues[] = {-1.0, 2.0, 1e300, std::numeric_limits<double>::quiet_NaN (), kInf,
                             -kInf};
constexpr int32 kNumBad = 6;

/** The six values rotated by `shift` through the bad values, so that every
    bad value reaches every parameter across the shifts. */
std::vector<double> rotatedBadValues (int32 shift)
{
	std::vector<double> values;
	for (int32 i = 0; i < 6; ++i)
		values.push_back (kBadValues[(shift + i) % kNumBad]);
	return values;
}

PlugParamBlock stateWith (const std::vector<double>& values)
{
	PlugParamBlock state;
	for (size_t i = 0; i < 6; ++i)
		state.*kValueFields[i] = values[i];
	return state;
}

void expectFinite (const Stereo<double>& signal, const std::string& where)
{
	for (size_t i = 0; i < signal.frames (); ++i)
		if (!std::isfinite (signal.left[i]) || !std::isfinite (signal.right[i]))
		{
			ADD_FAILURE () << where << ": frame " << i << " is not finite";
			return;
		}
}

void expectWithinBuffers (const EngineProbe& engine, const std::string& where)
{
	EXPECT_LT (engine.predelaySamples, engine.bufferLength) << where;
	for (int32 k = 0; k < 16; ++k)
	{
		EXPECT_LE (0, engine.combLengths[k]) << where;
		EXPECT_LT (engine.combLengths[k], engine.bufferLength) << where;
		EXPECT_LE (0, engine.combSpans[k]) << where;
		EXPECT_LT (engine.combSpans[k], 5 * engine.bufferLength) << where;
	}
}

TEST (BadValues, StatesAndChangesKeepTheEngineFiniteAndInBounds)
{
	for (double rate : {100.0, 1000.0, 2500.0, 8000.0, 22050.0, 44100.0, 192000.0})
		for (int32 shift = 0; shift < kNumBad; ++shift)
		{
			const std::string where = std::to_string (rate) + " Hz, shift " + std::to_string (shift);
			auto engine = makeProcessor (rate, stateWith (rotatedBadValues (shift)));
			expectWithinBuffers (*engine, where + " (state)");
			expectFinite (render (*engine, noise (static_cast<size_t> (rate * 0.05), 1), {1024}),
			              where + " (state)");

			// Sent during the start-up fade, the values reach the lengths at
			// its rebuild, 0.4 s after activation.
			velune::hostkit::ParameterChanges changes;
			const std::vector<double> sent = rotatedBadValues (shift + 1);
			for (ParamID id = 0; id < 7; ++id)
				changes.addPoint (id, 0, id == 0 ? 0.0 : sent[id - 1]);
			expectFinite (render (*engine, noise (static_cast<size_t> (rate * 0.45), 2), {1024},
			                      &changes),
			              where + " (changes)");
			EXPECT_TRUE (engine->steady ()) << where;
			expectWithinBuffers (*engine, where + " (changes)");
			EXPECT_GE (engine->getTailSamples (), static_cast<uint32> (rate * 0.7)) << where;
			EXPECT_LE (engine->getTailSamples (), static_cast<uint32> (rate * 1.7) + 1) << where;
		}
}

TEST (BadValues, RatesFromTheFloorTo768kHzGiveFiniteOutput)
{
	const double rates[] = {1.0, 1.5, 3.0, 10.0, 30.0, 300.0, 3000.0,
	                        8000.0, 11025.0, 32000.0, 88200.0, 176400.0, 352800.0, 705600.0,
	                        768000.0};
	for (double rate : rates)
		for (const PlugParamBlock& state : {PlugParamBlock {}, stateWith ({1, 1, 0, 1, 0, 1})})
		{
			const std::string where = std::to_string (rate) + " Hz";
			auto engine = makeProcessor (rate, state);
			// Past the start-up rebuild, into the full reverb.
			expectFinite (render (*engine, noise (static_cast<size_t> (rate * 0.6) + 1, 4), {1024}),
			              where);
		}
}

TEST (BadValues, RatesNotFiniteOrBelowTheFloorAreRefused)
{
	// Below about 0.062 Hz every output sample used to be NaN.
	const double rates[] = {std::numeric_limits<double>::quiet_NaN (), kInf, -kInf, 0.0, -0.0,
	                        -44100.0, 0.999, 0.5, 0.07, 0.05, 1e-300,
	                        std::numeric_limits<double>::denorm_min ()};
	for (double rate : rates)
	{
		auto engine = makeProcessor (48000.0, {}, false);
		ProcessSetup setup {kRealtime, kSample64, 1024, rate};
		EXPECT_EQ (engine->setupProcessing (setup), kResultFalse) << rate;
		EXPECT_EQ (engine->sampleRate, 48000.0) << rate;
		ASSERT_EQ (engine->setActive (true), kResultOk) << rate;
		EXPECT_EQ (engine->bufferLength, 12012) << rate;
		expectFinite (render (*engine, noise (1000, 5), {1024}), std::to_string (rate) + " Hz");
	}
}

TEST (BadValues, NaNIsTakenAsTheDefaultAndTheBlockKeepsIt)
{
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	auto engine = makeProcessor (44100.0, stateWith ({nan, nan, nan, nan, nan, nan}));
	auto reference = makeProcessor (44100.0);
	EXPECT_EQ (engine->levelTarget, reference->levelTarget);
	EXPECT_EQ (engine->mixTarget, reference->mixTarget);
	EXPECT_EQ (engine->predelayMs, reference->predelayMs);
	EXPECT_EQ (engine->rvbTimeMs, reference->rvbTimeMs);
	EXPECT_EQ (engine->diffusionTarget, reference->diffusionTarget);
	EXPECT_EQ (engine->lpCutHz, reference->lpCutHz);
	EXPECT_EQ (engine->inputFilterGain, reference->inputFilterGain);
	EXPECT_TRUE (std::isnan (engine->params.levelNorm));
	EXPECT_EQ (savedState (*engine), stateBytes (stateWith ({nan, nan, nan, nan, nan, nan})));
}

TEST (BadValues, OutOfRangeValuesAreLimitedToTheEnds)
{
	auto high = makeProcessor (44100.0, stateWith ({2, 1e300, 5, kInf, 3, 1.5}));
	auto ones = makeProcessor (44100.0, stateWith ({1, 1, 1, 1, 1, 1}));
	auto low = makeProcessor (44100.0, stateWith ({-1, -kInf, -5, -1e300, -3, -0.5}));
	auto zeros = makeProcessor (44100.0, stateWith ({0, 0, 0, 0, 0, 0}));
	for (auto pair : {std::make_pair (high.get (), ones.get ()),
	                  std::make_pair (low.get (), zeros.get ())})
	{
		EXPECT_EQ (pair.first->levelTarget, pair.second->levelTarget);
		EXPECT_EQ (pair.first->mixTarget, pair.second->mixTarget);
		EXPECT_EQ (pair.first->predelaySamples, pair.second->predelaySamples);
		EXPECT_EQ (pair.first->rvbTimeMs, pair.second->rvbTimeMs);
		EXPECT_EQ (pair.first->diffusionTarget, pair.second->diffusionTarget);
		EXPECT_EQ (pair.first->lpCutHz, pair.second->lpCutHz);
		EXPECT_EQ (pair.first->inputFilterGain, pair.second->inputFilterGain);
	}
}

} // namespace
} // namespace Vst
} // namespace Steinberg
