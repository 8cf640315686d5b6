// The block loop: parameter smoothing, the rebuild fade, the network and
// the output level. The frame-by-frame values (smoothers, coefficients,
// fade, the input low-pass) are worked out first for up to kMaxRunFrames
// frames; the network then computes those frames together, and a rebuild
// splits them at its frame.
#include "engineconstants.h"
#include "enginemath.h"
#include "plugprocessor.h"

#include <algorithm>

namespace Steinberg {
namespace Vst {

using namespace EngineConstants;
using namespace EngineMath;

template <typename Sample>
void PlugProcessor::processBlockOf (Sample** inputs, Sample** outputs, int32 numSamples)
{
	EngineFrames& f = frameBuffers;
	for (int32 start = 0; start < numSamples;)
	{
		const int32 available = std::min (numSamples - start, kMaxRunFrames);

		// Frame by frame up to a rebuild, which ends the frames taken together:
		// the smoothers, the coefficients, the fade and the input low-pass on
		// the mono sum (whose coefficients the rebuild recomputes from the
		// same values). The recursive memories stay in locals through the
		// loop, so that no step waits for a store of the one before.
		const double c = smoothingCoeff;
		const double a = smoothingPole;
		double mixState = mixSmoothState;
		double diffusionState = diffusionSmoothState;
		double levelState = levelSmoothState;
		const double filterGain = inputFilterGain;
		const double filterPole = inputFilterPole;
		double filterIn = inputFilterPrevIn;
		double filterOut = inputFilterPrevOut;
		int32 count = 0;
		int32 rebuildFrame = -1;
		while (count < available && rebuildFrame < 0)
		{
			const int32 k = count++;
			mixState = c * mixTarget + a * mixState;
			diffusionState = c * diffusionTarget + a * diffusionState;
			levelState = a * levelState + c * levelTarget;
			mixCurrent = mixState;
			diffusionCurrent = diffusionState;
			levelCurrent = levelState;

			const double inL = inputs[0][start + k] + kDenormalGuard;
			const double inR = inputs[1][start + k] + kDenormalGuard;
			f.inputLeft[k] = inL;
			f.inputRight[k] = inR;
			const double sum = inL + inR;
			filterOut = (sum + filterIn) * filterGain + filterPole * filterOut;
			filterIn = sum;
			f.filtered[k] = filterOut;

			updateFrameCoefficients ();
			if (advanceRebuildFade ())
				rebuildFrame = k;
			fadeGain = fadeLevel;

			f.mix[k] = mixState;
			f.level[k] = levelState;
			f.diffusion[k] = diffusionState;
			f.fade[k] = fadeGain;
			const uint64 slot = uint64 (1) << k;
			if (!(currentGainSlots & slot))
			{
				for (int32 j = 0; j < 4; ++j)
					f.inputDiffuserGains[j][k] = inputDiffuserGains[j];
				for (int32 j = 0; j < 2; ++j)
					f.outputDiffuserGains[j][k] = outputDiffuserGains[j];
				currentGainSlots |= slot;
			}
		}
		mixSmoothState = mixState;
		diffusionSmoothState = diffusionState;
		levelSmoothState = levelState;
		inputFilterPrevIn = filterIn;
		inputFilterPrevOut = filterOut;

		if (rebuildFrame < 0)
			runNetwork (0, count);
		else
		{
			runNetwork (0, rebuildFrame);
			rebuildDelays ();
			runNetwork (rebuildFrame, count);
		}

		for (int32 k = 0; k < count; ++k)
		{
			outputs[0][start + k] = static_cast<Sample> (f.outputLeft[k]);
			outputs[1][start + k] = static_cast<Sample> (f.outputRight[k]);
		}
		start += count;
	}
}

void PlugProcessor::updateFrameCoefficients ()
{
	dryGain = 1.0 - mixCurrent;
	if (diffusionCurrent != diffuserGainsDiffusion)
		updateDiffuserGains ();
}

void PlugProcessor::updateDiffuserGains ()
{
	diffuserGainsDiffusion = diffusionCurrent;
	currentGainSlots = 0;
	// Gains with which a recirculation falls by 60 dB in kDiffuserDecayMs x
	// diffusion. Only the left channel's two output stage times enter: both
	// channels share the output gains.
	const double k = (1.0 / kDiffuserDecayMs) / diffusionCurrent;
	for (int32 j = 0; j < 4; ++j)
		inputDiffuserGains[j] = diffuserGain (inputDiffuserMs[j] * (-3.0) * k);
	for (int32 j = 0; j < 2; ++j)
		outputDiffuserGains[j] = diffuserGain (outputDiffuserMs[j] * (-3.0) * k);
}

bool PlugProcessor::advanceRebuildFade ()
{
	// Fade out, hold, rebuild the lengths, fade in.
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
				return true;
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
	return false;
}

void PlugProcessor::rebuildDelays ()
{
	configureEngine (false);
	std::fill_n (inputHistory.get (), kHistoryLengthFactor * bufferLength, 0.0);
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
