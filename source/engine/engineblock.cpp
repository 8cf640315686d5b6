// The block loop: parameter smoothing, the rebuild fade, the network and
// the output level, frame by frame.
#include "engineconstants.h"
#include "plugprocessor.h"

#include <algorithm>

namespace Steinberg {
namespace Vst {

using namespace EngineConstants;

template <typename Sample>
void PlugProcessor::processBlockOf (Sample** inputs, Sample** outputs, int32 numSamples)
{
	const int32 historyLength = kHistoryLengthFactor * bufferLength;
	for (int32 i = 0; i < numSamples; ++i)
	{
		double inL = inputs[0][i];
		double inR = inputs[1][i];

		const double c = smoothingCoeff;
		const double a = smoothingPole;
		mixCurrent = c * mixTarget + a * mixSmoothState;
		mixSmoothState = mixCurrent;
		diffusionCurrent = c * diffusionTarget + a * diffusionSmoothState;
		diffusionSmoothState = diffusionCurrent;
		levelCurrent = a * levelSmoothState + c * levelTarget;
		levelSmoothState = levelCurrent;

		inL = inL + kDenormalGuard;
		inR = inR + kDenormalGuard;

		updateFrameCoefficients ();

		// Rebuild fade: fade out, hold, rebuild the lengths, fade in.
		if (rebuildPending)
		{
			fadeInActive = false;
			fadeLevel = fadeLevel - fadeOutStep;
			if (!(fadeLevel > 0.0))
			{
				fadeLevel = 0.0;
				holdCounter = holdCounter - 1;
				if (holdCounter <= 0)
				{
					holdCounter = holdSamples;
					rebuildPending = false;
					fadeInActive = true;
					configureEngine (false);
					std::fill_n (inputHistory.get (), historyLength, 0.0);
				}
			}
		}
		else if (fadeInActive)
		{
			fadeLevel = fadeInStep + fadeLevel;
			if (fadeLevel > 1.0)
			{
				fadeLevel = 1.0;
				fadeInActive = false;
			}
		}
		fadeGain = fadeLevel;

		double outL = 0.0;
		double outR = 0.0;
		processFrame (inL, inR, outL, outR);
		outputs[0][i] = static_cast<Sample> (outL * levelCurrent);
		outputs[1][i] = static_cast<Sample> (outR * levelCurrent);

		if (++writeIndex == bufferLength)
			writeIndex = 0;
		if (++historyWriteIndex == historyLength)
			historyWriteIndex = 0;
	}
}

void PlugProcessor::processBlock (Sample32** inputs, Sample32** outputs, int32 numSamples)
{
	processBlockOf (inputs, outputs, numSamples);
}

void PlugProcessor::processBlock (Sample64** inputs, Sample64** outputs, int32 numSamples)
{
	processBlockOf (inputs, outputs, numSamples);
}

} // namespace Vst
} // namespace Steinberg
