// What the engine does to sound: the reverse-reverb envelope, the dry path,
// the mono sum, and reproducibility across block sizes and sample widths.
#include "engine/engineprobe.h"

#include "plugparams.h"

#include <cmath>

namespace Steinberg {
namespace Vst {
namespace {

/** Energy of both channels in consecutive windows of `window` frames. */
std::vector<double> windowEnergies (const Stereo<double>& signal, size_t window)
{
	std::vector<double> energies;
	for (size_t start = 0; start + window <= signal.frames (); start += window)
	{
		double energy = 0.0;
		for (size_t i = start; i < start + window; ++i)
			energy += signal.left[i] * signal.left[i] + signal.right[i] * signal.right[i];
		energies.push_back (energy);
	}
	return energies;
}

double decibels (double energyRatio)
{
	return 10.0 * std::log10 (energyRatio);
}

TEST (Sound, ImpulseSwellsUpToPredelayPlusReverbTimeThenStops)
{
	const std::vector<double> energy = windowEnergies (wetImpulseResponse (44100), 2205);

	// 20 ms predelay + 350 ms reverb time: the peak is the window 350..400 ms.
	const size_t peak = 7;
	EXPECT_EQ (std::max_element (energy.begin (), energy.end ()) - energy.begin (), long (peak));
	for (size_t w = 1; w <= peak; ++w)
		EXPECT_GT (energy[w], energy[w - 1]) << "window " << w;
	EXPECT_LT (decibels (energy[0] / energy[peak]), -25.0);
	// Within 150 ms after that window the wet signal has fallen away.
	for (size_t w = peak + 4; w < energy.size (); ++w)
		EXPECT_LT (decibels (energy[w] / energy[peak]), -25.0) << "window " << w;
}

TEST (Sound, WithoutMixTheOutputIsTheOffsetInputTimesTheLevel)
{
	PlugParamBlock dryOnly;
	dryOnly.mixNorm = 0.0;
	dryOnly.levelNorm = 0.6;
	auto engine = makeProcessor (8000.0, dryOnly);
	const Stereo<double> input = noise (4000, 7); // through the start-up rebuild
	velune::hostkit::StereoProcessBuffers<double> buffers (1);
	for (size_t i = 0; i < input.frames (); ++i)
	{
		buffers.input (0)[0] = input.left[i];
		buffers.input (1)[0] = input.right[i];
		engine->process (buffers.prepare (1));
		const double level = engine->levelCurrent;
		ASSERT_EQ (buffers.output (0)[0], (input.left[i] + 1e-18) * level) << "frame " << i;
		ASSERT_EQ (buffers.output (1)[0], (input.right[i] + 1e-18) * level) << "frame " << i;
	}
	EXPECT_NEAR (engine->levelCurrent, std::pow (10.0, (-36.0 + 48.0 * 0.6) / 20.0), 1e-12);
}

TEST (Sound, OnlyTheSumOfTheInputsEntersTheNetwork)
{
	PlugParamBlock wetOnly;
	wetOnly.mixNorm = 1.0;
	// Samples at least 0.05 away from zero, where the 1e-18 offset is lost
	// in rounding: both ways of feeding then give the same sum exactly.
	Stereo<double> both = noise (30000, 11);
	for (double& sample : both.left)
		sample += sample < 0.0 ? -0.05 : 0.05;
	both.right = both.left;
	Stereo<double> doubledLeft (both.frames ());
	for (size_t i = 0; i < both.frames (); ++i)
		doubledLeft.left[i] = 2.0 * both.left[i];

	auto a = makeProcessor (44100.0, wetOnly);
	auto b = makeProcessor (44100.0, wetOnly);
	const Stereo<double> fromBoth = render (*a, both);
	const Stereo<double> fromOne = render (*b, doubledLeft);
	ASSERT_EQ (a->dryGain, 0.0);
	EXPECT_TRUE (fromBoth == fromOne);
}

TEST (Sound, BlockSizesDoNotChangeTheOutput)
{
	const Stereo<double> input = noise (30000, 3);
	auto whole = makeProcessor (44100.0);
	const Stereo<double> reference = render (*whole, input, {30000});

	std::mt19937 random (5);
	std::uniform_int_distribution<int32> size (0, 700);
	std::vector<int32> sizes {1, 0, 2};
	for (int i = 0; i < 200; ++i)
		sizes.push_back (size (random));
	auto split = makeProcessor (44100.0);
	EXPECT_TRUE (render (*split, input, sizes) == reference);
}

TEST (Sound, ThirtyTwoBitOutputIsTheRoundedSixtyFourBitOutput)
{
	const Stereo<float> input32 = noise<float> (30000, 9);
	Stereo<double> input64 (input32.frames ());
	std::copy (input32.left.begin (), input32.left.end (), input64.left.begin ());
	std::copy (input32.right.begin (), input32.right.end (), input64.right.begin ());

	auto wide = makeProcessor (44100.0, {}, true, kSample64);
	auto narrow = makeProcessor (44100.0, {}, true, kSample32);
	const Stereo<double> output64 = render (*wide, input64);
	const Stereo<float> output32 = render (*narrow, input32);
	for (size_t i = 0; i < input32.frames (); ++i)
	{
		ASSERT_EQ (output32.left[i], static_cast<float> (output64.left[i])) << "frame " << i;
		ASSERT_EQ (output32.right[i], static_cast<float> (output64.right[i])) << "frame " << i;
	}
}

TEST (Sound, SmoothedValuesGlideWithoutRebuild)
{
	auto engine = makeProcessor (44100.0);
	finishRebuild (*engine);
	const double from = engine->mixCurrent;
	velune::hostkit::ParameterChanges changes;
	changes.addPoint (kMixId, 0, 1.0);
	render (*engine, Stereo<double> (2205), {2205}, &changes); // 50 ms
	EXPECT_FALSE (engine->rebuildPending);
	const double covered = (engine->mixCurrent - from) / (1.0 - from);
	EXPECT_GT (covered, 0.88);
	EXPECT_LT (covered, 0.9);
}

} // namespace
} // namespace Vst
} // namespace Steinberg
