// The network over a run, one frame per vector lane. Included only by the
// files that build it for one instruction set (enginekernels*.cpp), each
// compiled with its own target flags; nothing else may include it, so that
// no code for a wider instruction set reaches the rest of the module.
//
// The one-pole filters after the comb taps are the only recursions in a
// run: y = (x ± x') g + p y' with x' and y' the previous input and output.
// The part (x ± x') g depends on the inputs alone and is computed in vector
// lanes ("drive"); only y = drive + p y' remains frame by frame. (The input
// low-pass runs frame by frame in the block loop, beside the smoothers.)
#pragma once

#include "engineconstants.h"
#include "enginekernels.h"
#include "enginelanes.h"

namespace Steinberg {
namespace Vst {
namespace {

using namespace EngineLanes;

/** drive[k] = combine (x[k], x[k - 1]) × gain, where x[-1] is `previous`. */
template <int32 Width, typename Combine>
void drive (const double* x, double previous, double gain, double* out, int32 frames,
            Combine combine)
{
	out[0] = combine (x[0], previous) * gain;
	forEachFrame<Width> (frames - 1, [=] (auto lanes, int32 k) {
		using L = decltype (lanes);
		const int32 n = k + 1;
		L::store (out + n, combine (L::load (x + n), L::load (x + n - 1)) * L::broadcast (gain));
	});
}

const auto kSum = [] (auto a, auto b) { return a + b; };
const auto kDifference = [] (auto a, auto b) { return a - b; };

/** Passes `signal` through Stages allpass stages in series, in place;
    stage s takes each frame's gain from gains[s]. */
template <int32 Width, int32 Stages>
void allpassChain (const AllpassLines* stages, const double* const* gains, int32 at,
                   double* signal, int32 frames)
{
	forEachFrame<Width> (frames, [=] (auto lanes, int32 k) {
		using L = decltype (lanes);
		const int32 p = 2 * (at + k);
		auto x = L::load (signal + k);
		for (int32 s = 0; s < Stages; ++s)
		{
			typename L::Vector delayedInput, delayedOutput;
			L::loadPairs (stages[s].delayed + p, delayedInput, delayedOutput);
			const auto y = delayedInput + L::load (gains[s] + k) * (delayedOutput - x);
			L::storePairs (stages[s].current + p, x, y);
			x = y;
		}
		L::store (signal + k, x);
	});
}

/** The weighted taps: the signed pair differences summed into the two wet
    signals, and all sixteen taps summed in line order. */
template <int32 Width>
void combTaps (const CombLines& combs, int32 at, double* wetLeft, double* wetRight,
               double* tapSum, int32 frames)
{
	forEachFrame<Width> (frames, [&] (auto lanes, int32 k) {
		using L = decltype (lanes);
		const int32 p = 2 * (at + k);
		typename L::Vector weighted[16];
		for (int32 j = 0; j < 8; ++j)
		{
			L::loadPairs (combs.taps[j] + p, weighted[j], weighted[j + 8]);
			weighted[j] = weighted[j] * L::broadcast (combs.weights[j]);
			weighted[j + 8] = weighted[j + 8] * L::broadcast (combs.weights[j + 8]);
		}
		typename L::Vector q[8];
		for (int32 j = 0; j < 8; ++j)
			q[j] = weighted[j] - weighted[j + 8];
		L::store (wetLeft + k, q[0] - q[1] + q[2] - q[3] + q[4] + q[5] + q[6] + q[7]);
		L::store (wetRight + k, q[0] + q[1] + q[2] + q[3] + q[4] - q[5] + q[6] - q[7]);
		auto sum = weighted[0];
		for (int32 i = 1; i < 16; ++i)
			sum = sum + weighted[i];
		L::store (tapSum + k, sum);
	});
}

/** Writes each comb line: its tap recirculated minus its cut-off term,
    faded, plus the common comb input. A long run goes pair by pair, with
    each pair's pointers and gains held in registers through it; a short one
    frame by frame across the pairs. */
template <int32 Width>
void combWrites (const CombLines& combs, int32 at, const double* fade, const double* combInput,
                 int32 frames)
{
	struct Pair
	{
		const double* taps;
		const double* cutOffs;
		double* lines;
		double gain, twinGain, endGain, twinEndGain;
	};
	auto pairOf = [&] (int32 j) {
		return Pair {combs.taps[j] + 2 * at, combs.cutOffs[j] + at, combs.lines[j] + 2 * at,
		             combs.gains[j], combs.gains[j + 8], combs.endGains[j], combs.endGains[j + 8]};
	};
	auto writePair = [&] (auto lanes, const Pair& pair, int32 k) {
		using L = decltype (lanes);
		typename L::Vector tap, twinTap;
		L::loadPairs (pair.taps + 2 * k, tap, twinTap);
		const auto cutOff = L::load (pair.cutOffs + k);
		const auto fadeGain = L::load (fade + k);
		const auto input = L::load (combInput + k);
		const auto line = (tap * L::broadcast (pair.gain) - cutOff * L::broadcast (pair.endGain)) *
		                      fadeGain + input;
		const auto twin = (twinTap * L::broadcast (pair.twinGain) -
		                   cutOff * L::broadcast (pair.twinEndGain)) * fadeGain + input;
		L::storePairs (pair.lines + 2 * k, line, twin);
	};
	if (frames >= 2 * Width)
	{
		for (int32 j = 0; j < 8; ++j)
		{
			const Pair pair = pairOf (j);
			forEachFrame<Width> (frames, [&] (auto lanes, int32 k) { writePair (lanes, pair, k); });
		}
		return;
	}
	forEachFrame<Width> (frames, [&] (auto lanes, int32 k) {
		for (int32 j = 0; j < 8; ++j)
			writePair (lanes, pairOf (j), k);
	});
}

template <int32 Width>
void runNetwork (const NetworkLines& lines, NetworkFilters& filters, EngineFrames& f, int32 first,
                 int32 count, int32 at)
{
	const double* fade = f.fade + first;
	double* diffused = f.diffused + first;
	double* wetL = f.wetLeft + first;
	double* wetR = f.wetRight + first;
	double* tapSum = f.tapSum + first;
	double* drives[3] = {f.drives[0] + first, f.drives[1] + first, f.drives[2] + first};
	const int32 last = count - 1;

	// The predelay, frame by frame: written before read, so that a predelay
	// shorter than the run reads the run's own frames.
	{
		const double* filtered = f.filtered + first;
		double* predelayInput = lines.predelayInput + at;
		const double* predelayOutput = lines.predelayOutput + at;
		for (int32 k = 0; k < count; ++k)
		{
			predelayInput[k] = filtered[k] * fade[k];
			diffused[k] = predelayOutput[k];
		}
	}

	const double* inputGains[4] = {f.inputDiffuserGains[0] + first, f.inputDiffuserGains[1] + first,
	                               f.inputDiffuserGains[2] + first, f.inputDiffuserGains[3] + first};
	allpassChain<Width, 4> (lines.inputStages, inputGains, at, diffused, count);

	combTaps<Width> (lines.combs, at, wetL, wetR, tapSum, count);

	// Both channels' output diffusers share the two stage gains.
	const double* outputGains[2] = {f.outputDiffuserGains[0] + first,
	                                f.outputDiffuserGains[1] + first};
	allpassChain<Width, 2> (lines.outputStages, outputGains, at, wetL, count);
	allpassChain<Width, 2> (lines.outputStages + 2, outputGains, at, wetR, count);

	// The feedback low-pass on the tap sum and the high-passes on the mid
	// (right plus left) and side (left minus right) signals.
	OnePole& feedbackFilter = filters.feedback;
	OnePole& midFilter = filters.midHighpass;
	OnePole& sideFilter = filters.sideHighpass;
	double* mid = f.mid + first;
	double* side = f.side + first;
	forEachFrame<Width> (count, [=] (auto lanes, int32 k) {
		using L = decltype (lanes);
		const auto left = L::load (wetL + k);
		const auto right = L::load (wetR + k);
		L::store (mid + k, right + left);
		L::store (side + k, left - right);
	});
	drive<Width> (tapSum, feedbackFilter.previousIn, feedbackFilter.gain, drives[0], count, kSum);
	drive<Width> (mid, midFilter.previousIn, midFilter.gain, drives[1], count, kDifference);
	drive<Width> (side, sideFilter.previousIn, sideFilter.gain, drives[2], count, kDifference);
	feedbackFilter.previousIn = tapSum[last];
	midFilter.previousIn = mid[last];
	sideFilter.previousIn = side[last];
	{
		const double feedbackPole = feedbackFilter.pole;
		const double midPole = midFilter.pole;
		const double sidePole = sideFilter.pole;
		double feedback = feedbackFilter.previousOut;
		double midOut = midFilter.previousOut;
		double sideOut = sideFilter.previousOut;
		for (int32 k = 0; k < count; ++k)
		{
			feedback = drives[0][k] + feedbackPole * feedback;
			midOut = drives[1][k] + midPole * midOut;
			sideOut = drives[2][k] + sidePole * sideOut;
			drives[0][k] = feedback;
			mid[k] = midOut;
			side[k] = sideOut;
		}
		feedbackFilter.previousOut = feedback;
		midFilter.previousOut = midOut;
		sideFilter.previousOut = sideOut;
	}

	// The comb input with its share of the feedback, into the input history;
	// the wet pair back from mid and side.
	const double* diffusion = f.diffusion + first;
	const double* feedback = drives[0];
	double* combInput = f.combInput + first;
	double* history = lines.history + at;
	forEachFrame<Width> (count, [=] (auto lanes, int32 k) {
		using L = decltype (lanes);
		const auto share = L::load (diffusion + k) * L::broadcast (EngineConstants::kFeedbackAmount);
		const auto input = L::load (diffused + k) + share * L::load (feedback + k) * L::load (fade + k);
		L::store (combInput + k, input);
		L::store (history + k, input);
		const auto midOut = L::load (mid + k);
		const auto sideOut = L::load (side + k);
		L::store (wetL + k, (sideOut + midOut) * L::broadcast (0.5));
		L::store (wetR + k, (midOut - sideOut) * L::broadcast (0.5));
	});

	// Recirculate, cutting each echo train off after its pass count (the
	// history holds the run's comb input already).
	combWrites<Width> (lines.combs, at, fade, combInput, count);

	// The dry/wet mix and the output level.
	const double* inputLeft = f.inputLeft + first;
	const double* inputRight = f.inputRight + first;
	const double* mix = f.mix + first;
	const double* level = f.level + first;
	double* outputLeft = f.outputLeft + first;
	double* outputRight = f.outputRight + first;
	forEachFrame<Width> (count, [=] (auto lanes, int32 k) {
		using L = decltype (lanes);
		const auto wet = L::load (mix + k);
		const auto dry = L::broadcast (1.0) - wet;
		const auto left = L::load (inputLeft + k) * dry + wet * L::load (wetL + k);
		const auto right = L::load (inputRight + k) * dry + wet * L::load (wetR + k);
		L::store (outputLeft + k, left * L::load (level + k));
		L::store (outputRight + k, right * L::load (level + k));
	});
}

template <int32 Width>
constexpr EngineKernels engineKernels (const char* name)
{
	return {name, Width, runNetwork<Width>};
}

} // namespace
} // namespace Vst
} // namespace Steinberg
