// The network over a run, one frame per vector lane. Included only by the
// files that build it for one instruction set (enginekernels*.cpp), each
// compiled with its own target flags; nothing else may include it, so that
// no code for a wider instruction set reaches the rest of the module.
#pragma once

#include "engineconstants.h"
#include "enginekernels.h"
#include "enginelanes.h"

namespace Steinberg {
namespace Vst {
namespace {

using namespace EngineLanes;

/** Passes `signal` through Stages allpass stages in series, in place;
    stage s takes each frame's gain from gains[s]. */
template <int32 Width, int32 Stages>
void allpassChain (const AllpassLines* stages, const double* const* gains, int32 at,
                   double* signal, int32 frames)
{
	forEachFrame<Width> (frames, [=] (auto lanes, int32 k) {
		using L = decltype (lanes);
		const int32 p = at + k;
		auto x = L::load (signal + k);
		for (int32 s = 0; s < Stages; ++s)
		{
			const AllpassLines& stage = stages[s];
			const auto y = L::load (stage.delayedInput + p) +
			               L::load (gains[s] + k) * (L::load (stage.delayedOutput + p) - x);
			L::store (stage.input + p, x);
			L::store (stage.output + p, y);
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
		typename L::Vector weighted[16];
		for (int32 i = 0; i < 16; ++i)
			weighted[i] = L::load (combs.taps[i] + at + k) * L::broadcast (combs.weights[i]);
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
    faded, plus the common comb input. */
template <int32 Width>
void combWrites (const CombLines& combs, int32 at, const double* fade, const double* combInput,
                 int32 frames)
{
	forEachFrame<Width> (frames, [&] (auto lanes, int32 k) {
		using L = decltype (lanes);
		const int32 p = at + k;
		const auto fadeGain = L::load (fade + k);
		const auto input = L::load (combInput + k);
		for (int32 i = 0; i < 16; ++i)
		{
			const auto recirculated = L::load (combs.taps[i] + p) * L::broadcast (combs.gains[i]);
			const auto cutOff = L::load (combs.cutOffs[i] + p) * L::broadcast (combs.endGains[i]);
			L::store (combs.lines[i] + p, (recirculated - cutOff) * fadeGain + input);
		}
	});
}

template <int32 Width>
void runNetwork (const NetworkLines& lines, NetworkFilters& filters, EngineFrames& f, int32 first,
                 int32 count, int32 at)
{
	// The predelay, frame by frame: written before read, so that a predelay
	// shorter than the run reads the run's own frames.
	const double* fade = f.fade + first;
	double* diffused = f.diffused + first;
	{
		const double* filtered = f.filtered + first;
		double* input = lines.predelayInput + at;
		const double* output = lines.predelayOutput + at;
		for (int32 k = 0; k < count; ++k)
		{
			input[k] = filtered[k] * fade[k];
			diffused[k] = output[k];
		}
	}

	const double* inputGains[4] = {f.inputDiffuserGains[0] + first, f.inputDiffuserGains[1] + first,
	                               f.inputDiffuserGains[2] + first, f.inputDiffuserGains[3] + first};
	allpassChain<Width, 4> (lines.inputStages, inputGains, at, diffused, count);

	double* wetL = f.wetLeft + first;
	double* wetR = f.wetRight + first;
	double* tapSum = f.tapSum + first;
	combTaps<Width> (lines.combs, at, wetL, wetR, tapSum, count);

	// Both channels' output diffusers share the two stage gains.
	const double* outputGains[2] = {f.outputDiffuserGains[0] + first,
	                                f.outputDiffuserGains[1] + first};
	allpassChain<Width, 2> (lines.outputStages, outputGains, at, wetL, count);
	allpassChain<Width, 2> (lines.outputStages + 2, outputGains, at, wetR, count);

	// Frame by frame: the feedback low-pass and the comb input it gives, and
	// the mid/side high-pass. The memories stay in locals through the loop,
	// so that no step waits for a store of the one before.
	const double* diffusion = f.diffusion + first;
	double* combInput = f.combInput + first;
	double* history = lines.history + at;
	const OnePole feedbackFilter = filters.feedback;
	const OnePole midFilter = filters.midHighpass;
	const OnePole sideFilter = filters.sideHighpass;
	double feedbackIn = feedbackFilter.previousIn;
	double feedback = feedbackFilter.previousOut;
	double midIn = midFilter.previousIn;
	double mid = midFilter.previousOut;
	double sideIn = sideFilter.previousIn;
	double side = sideFilter.previousOut;
	for (int32 k = 0; k < count; ++k)
	{
		feedback = (tapSum[k] + feedbackIn) * feedbackFilter.gain + feedbackFilter.pole * feedback;
		feedbackIn = tapSum[k];
		combInput[k] =
		    diffused[k] + diffusion[k] * EngineConstants::kFeedbackAmount * feedback * fade[k];
		history[k] = combInput[k];

		const double midSum = wetR[k] + wetL[k];
		const double sideDifference = wetL[k] - wetR[k];
		mid = (midSum - midIn) * midFilter.gain + midFilter.pole * mid;
		midIn = midSum;
		side = (sideDifference - sideIn) * sideFilter.gain + sideFilter.pole * side;
		sideIn = sideDifference;
		wetL[k] = (side + mid) * 0.5;
		wetR[k] = (mid - side) * 0.5;
	}
	filters.feedback.previousIn = feedbackIn;
	filters.feedback.previousOut = feedback;
	filters.midHighpass.previousIn = midIn;
	filters.midHighpass.previousOut = mid;
	filters.sideHighpass.previousIn = sideIn;
	filters.sideHighpass.previousOut = side;

	// Recirculate, cutting each echo train off after its pass count (the
	// history holds the run's comb input already).
	combWrites<Width> (lines.combs, at, fade, combInput, count);

	// The dry/wet mix and the output level.
	const double* inputLeft = f.inputLeft + first;
	const double* inputRight = f.inputRight + first;
	const double* dryGain = f.dryGain + first;
	const double* mix = f.mix + first;
	const double* level = f.level + first;
	double* outputLeft = f.outputLeft + first;
	double* outputRight = f.outputRight + first;
	forEachFrame<Width> (count, [=] (auto lanes, int32 k) {
		using L = decltype (lanes);
		const auto dry = L::load (dryGain + k);
		const auto wet = L::load (mix + k);
		const auto left = L::load (inputLeft + k) * dry + wet * L::load (wetL + k);
		const auto right = L::load (inputRight + k) * dry + wet * L::load (wetR + k);
		L::store (outputLeft + k, left * L::load (level + k));
		L::store (outputRight + k, right * L::load (level + k));
	});
}

template <int32 Width>
constexpr EngineKernels engineKernels (const char* name)
{
	return {name, runNetwork<Width>};
}

} // namespace
} // namespace Vst
} // namespace Steinberg
