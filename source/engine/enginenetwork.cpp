// The per-frame reverb network: input filter, predelay, input diffusers,
// the sixteen truncated comb lines, output diffusers, mid/side high-pass
// and the dry/wet mix.
#include "engineconstants.h"
#include "enginemath.h"
#include "plugprocessor.h"

#include <cmath>

namespace Steinberg {
namespace Vst {

using namespace EngineConstants;
using namespace EngineMath;

namespace {

/** Allpass stage y[n] = -g x[n] + x[n-D] + g y[n-D] over its input line X
    and output line Y, written at w. */
inline double allpass (double* inputLine, double* outputLine, int32 delay, double gain, double x,
                       int32 w, int32 length)
{
	const int32 r = delayedIndex (w, delay, length);
	const double y = inputLine[r] + gain * (outputLine[r] - x);
	inputLine[w] = x;
	outputLine[w] = y;
	return y;
}

} // namespace

void PlugProcessor::updateFrameCoefficients ()
{
	dryGain = 1.0 - mixCurrent;
	if (diffusionCurrent == diffuserGainsDiffusion)
		return;
	diffuserGainsDiffusion = diffusionCurrent;

	// Gains with which a recirculation falls by 60 dB in kDiffuserDecayMs x
	// diffusion. Only the left channel's two output stage times enter: both
	// channels share the output gains.
	const double k = (1.0 / kDiffuserDecayMs) / diffusionCurrent;
	for (int32 j = 0; j < 4; ++j)
		inputDiffuserGains[j] = limitedDiffuserGain (std::pow (10.0, inputDiffuserMs[j] * (-3.0) * k));
	for (int32 j = 0; j < 2; ++j)
		outputDiffuserGains[j] = limitedDiffuserGain (std::pow (10.0, outputDiffuserMs[j] * (-3.0) * k));
}

void PlugProcessor::processFrame (double inL, double inR, double& outL, double& outR)
{
	const int32 w = writeIndex;
	const int32 length = bufferLength;

	// Input low-pass on the mono sum, then the predelay (written before read).
	const double sum = inL + inR;
	const double filtered =
	    (sum + inputFilterPrevIn) * inputFilterGain + inputFilterPole * inputFilterPrevOut;
	inputFilterPrevIn = sum;
	inputFilterPrevOut = filtered;
	predelayLine[w] = filtered * fadeGain;
	double x = predelayLine[delayedIndex (w, predelaySamples, length)];

	for (int32 j = 0; j < 4; ++j)
		x = allpass (inputDiffuserBuffers[2 * j].get (), inputDiffuserBuffers[2 * j + 1].get (),
		             inputDiffuserLengths[j], inputDiffuserGains[j], x, w, length);

	// Comb bank: taps, pair differences, signed wet sums, tap sum.
	double taps[16];
	double weighted[16];
	for (int32 i = 0; i < 16; ++i)
	{
		taps[i] = combLines[i][delayedIndex (w, combLengths[i], length)];
		weighted[i] = taps[i] * combOutputWeights[i];
	}
	double q[8];
	for (int32 j = 0; j < 8; ++j)
		q[j] = weighted[j] - weighted[j + 8];
	double wetL = q[0] - q[1] + q[2] - q[3] + q[4] + q[5] + q[6] + q[7];
	double wetR = q[0] + q[1] + q[2] + q[3] + q[4] - q[5] + q[6] - q[7];
	double tapSum = weighted[0];
	for (int32 i = 1; i < 16; ++i)
		tapSum += weighted[i];

	const double feedback = (tapSum + feedbackFilterPrevIn) * feedbackFilterGain +
	                        feedbackFilterPole * feedbackFilterPrevOut;
	feedbackFilterPrevIn = tapSum;
	feedbackFilterPrevOut = feedback;
	const double combInput = x + diffusionCurrent * kFeedbackAmount * feedback * fadeGain;

	// Recirculate, cutting each echo train off after its pass count.
	const int32 historyLength = kHistoryLengthFactor * length;
	inputHistory[historyWriteIndex] = combInput;
	for (int32 i = 0; i < 16; ++i)
	{
		const double cutOff =
		    inputHistory[delayedIndex (historyWriteIndex, combSpans[i], historyLength)];
		combLines[i][w] = (taps[i] * combGains[i] - cutOff * combEndGains[i]) * fadeGain + combInput;
	}

	// Output diffusers: both channels share the two stage gains.
	wetL = allpass (outputDiffuserBuffers[0].get (), outputDiffuserBuffers[1].get (),
	                outputDiffuserLengths[0], outputDiffuserGains[0], wetL, w, length);
	wetL = allpass (outputDiffuserBuffers[2].get (), outputDiffuserBuffers[3].get (),
	                outputDiffuserLengths[1], outputDiffuserGains[1], wetL, w, length);
	wetR = allpass (outputDiffuserBuffers[4].get (), outputDiffuserBuffers[5].get (),
	                outputDiffuserLengths[2], outputDiffuserGains[0], wetR, w, length);
	wetR = allpass (outputDiffuserBuffers[6].get (), outputDiffuserBuffers[7].get (),
	                outputDiffuserLengths[3], outputDiffuserGains[1], wetR, w, length);

	// Mid/side high-pass.
	const double mid = wetR + wetL;
	const double side = wetL - wetR;
	const double midOut =
	    (mid - midHighpassPrevIn) * midHighpassGain + midHighpassPole * midHighpassPrevOut;
	midHighpassPrevIn = mid;
	midHighpassPrevOut = midOut;
	const double sideOut =
	    (side - sideHighpassPrevIn) * sideHighpassGain + sideHighpassPole * sideHighpassPrevOut;
	sideHighpassPrevIn = side;
	sideHighpassPrevOut = sideOut;
	wetL = (sideOut + midOut) * 0.5;
	wetR = (midOut - sideOut) * 0.5;

	outL = inL * dryGain + mixCurrent * wetL;
	outR = inR * dryGain + mixCurrent * wetR;
}

} // namespace Vst
} // namespace Steinberg
