// Engine configuration: sample-rate setup, parameter mapping and the comb
// network's lengths and gains.
#include "engineconstants.h"
#include "enginemath.h"
#include "plugprocessor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace Steinberg {
namespace Vst {

using namespace EngineConstants;
using namespace EngineMath;

namespace {

constexpr double kChangeDetectorReset = -987654321.0;
constexpr double kPredelayDecades = 2.3979400086720375;   // log10 (250)
constexpr double kLPCutDecades = 1.505149978319906;       // log10 (32)
constexpr double kLevelDecades = 2.4000000000000004;      // 48 dB over the range
constexpr double kBankADecayPerMs = -0.00036662049956442196;
constexpr double kBankBDecayPerMs = -0.000661182637498092;
// Every filter corner stays below half the sample rate, so that each
// one-pole filter is stable at low rates.
constexpr double kMaxCornerPerSampleRate = 0.49;

// Sizing bounds: a truncation span is at most
// (L * samplesPerMs + 0.5) * (reverb time / L + 0.5) with L up to 64.5 ms,
// reverb time up to 1200 ms and at most 88 passes.
constexpr double kLongestSpanMs = 1232.5;
constexpr double kSpanRoundingSamples = 45.0;
// Delay memory beyond this is treated as an allocation failure.
constexpr double kMaxEngineBytes = 1024.0 * 1024.0 * 1024.0;
constexpr double kArraysOfBufferLength = 33 + kHistoryLengthFactor;
// Relative margin on the comb lengths' range for the rounding of the scale.
constexpr double kCombScaleMargin = 0.001;

const PlugParamBlock kDefaultParams {};

/** A normalized value as the engine takes it: limited to 0..1, NaN taken as
    the parameter's default. */
double engineInput (double value, double defaultValue)
{
	if (std::isnan (value))
		return defaultValue;
	return std::min (1.0, std::max (0.0, value));
}

/** A corner frequency as the filters take it at `sampleRate`. */
double limitedCorner (double hz, double sampleRate)
{
	return std::min (hz, kMaxCornerPerSampleRate * sampleRate);
}

/** Samples per delay buffer: kBufferMs plus one thousandth, enlarged where a
    low sample rate would leave the longest delay or span without room. */
double bufferLengthFor (double samplesPerMs)
{
	const double n = std::trunc (samplesPerMs * kBufferMs);
	const double nominal = n - std::trunc (n * (-0.001));
	const double forPredelay =
	    std::trunc (samplesPerMs * std::pow (10.0, kPredelayDecades) + 0.5) + 1.0;
	const double forSpans =
	    std::ceil ((kLongestSpanMs * samplesPerMs + kSpanRoundingSamples) / kHistoryLengthFactor) + 1.0;
	return std::max ({nominal, forPredelay, forSpans, 1.0});
}

} // namespace

//------------------------------------------------------------------------
void PlugProcessor::setEngineStartValues ()
{
	smoothingTimeMs = kSmoothingTimeMs;
	midHighpassHz = kMidHighpassHz;
	sideHighpassHz = kSideHighpassHz;
	writeIndex = 0;
	historyWriteIndex = 0;
	combWriteIndex = 0;
	diffuserWriteIndex = 0;
	bufferLength = 0;
	combLineLength = 0;
	diffuserLineLength = 0;
	releaseBuffers ();
}

void PlugProcessor::prepareEngine ()
{
	samplesPerMs = sampleRate * 0.001;

	releaseBuffers ();
	const double length = bufferLengthFor (samplesPerMs);
	const bool sizeUsable = std::isfinite (length) &&
	                        length * kHistoryLengthFactor < std::numeric_limits<int32>::max () &&
	                        length * kArraysOfBufferLength * sizeof (double) <= kMaxEngineBytes;
	bufferLength = sizeUsable ? static_cast<int32> (length) : 0;
	if (sizeUsable)
	{
		setDiffuserDelays ();
		sizeShortLines ();
		allocateBuffers ();
	}
	if (!engineReady ())
	{
		// No lengths for a rate without buffers: they could overflow int32.
		bufferLength = 0;
		samplesPerMs = 0.0;
		return;
	}
	kernels = &widestEngineKernels ();

	fadeInStep = (1.0 / kRebuildFadeInMs) / samplesPerMs;
	fadeOutStep = (1.0 / kRebuildFadeOutMs) / samplesPerMs;
	holdSamples = roundToInt (samplesPerMs * kRebuildHoldMs);

	smoothingPole = std::exp (-kSmoothingRise / smoothingTimeMs * (1.0 / sampleRate));
	smoothingCoeff = 1.0 - smoothingPole;

	// The feedback low-pass forms w as (1 / rate) * 2 pi f, unlike
	// onePolePole; the order of the products is kept for bit-exactness.
	const double feedbackW = kFeedbackLowpassHz <= kMaxCornerPerSampleRate * sampleRate
	                             ? (1.0 / sampleRate) * (kTwoPi * kFeedbackLowpassHz)
	                             : kTwoPi * kMaxCornerPerSampleRate;
	feedbackFilterPole = (1.0 - std::sin (feedbackW)) / std::cos (feedbackW);
	feedbackFilterGain = (1.0 - feedbackFilterPole) * 0.5;

	midHighpassPole = onePolePole (sampleRate, limitedCorner (midHighpassHz, sampleRate));
	midHighpassGain = (midHighpassPole + 1.0) * 0.5;
	sideHighpassPole = onePolePole (sampleRate, limitedCorner (sideHighpassHz, sampleRate));
	sideHighpassGain = (sideHighpassPole + 1.0) * 0.5;
}

void PlugProcessor::restartEngine ()
{
	writeIndex = 0;
	historyWriteIndex = 0;
	combWriteIndex = 0;
	diffuserWriteIndex = 0;
	clearBuffers ();

	diffuserGainsDiffusion = std::numeric_limits<double>::quiet_NaN ();

	lastPredelayMs = kChangeDetectorReset;
	lastRvbTimeMs = kChangeDetectorReset;
	lastRoomSize = kChangeDetectorReset;

	fadeLevel = 1.0;
	rebuildPending = false;
	fadeInActive = false;
	holdCounter = holdSamples;
}

void PlugProcessor::setDiffuserDelays ()
{
	const double inputMs[4] = {4.771, 3.595, 12.735, 9.307};
	const double outputMs[4] = {5.0, 1.7, 4.7, 1.9};
	for (int32 s = 0; s < 4; ++s)
	{
		inputDiffuserMs[s] = inputMs[s];
		inputDiffuserLengths[s] = roundToInt (inputDiffuserMs[s] * samplesPerMs);
		outputDiffuserMs[s] = outputMs[s];
		outputDiffuserLengths[s] = roundToInt (outputDiffuserMs[s] * samplesPerMs);
	}
}

void PlugProcessor::sizeShortLines ()
{
	// A line read only up to D frames back needs only D frames to give the
	// same values as one of bufferLength: what was written D frames ago.
	// Only a delay of 0 reads the oldest sample, which depends on the
	// length: lines that may see one keep bufferLength samples. Shorter lines
	// keep the network's memory in the processor's cache.
	auto lengthFor = [this] (int32 shortest, int32 longest) {
		return shortest > 0 ? std::min (longest, bufferLength) : bufferLength;
	};

	const auto diffusers = std::minmax ({inputDiffuserLengths[0], inputDiffuserLengths[1],
	                                     inputDiffuserLengths[2], inputDiffuserLengths[3],
	                                     outputDiffuserLengths[0], outputDiffuserLengths[1],
	                                     outputDiffuserLengths[2], outputDiffuserLengths[3]});
	diffuserLineLength = lengthFor (diffusers.first, diffusers.second);

	// The comb lengths, whatever a rebuild sets, lie between the shortest base
	// time at the scale 1 and the longest at the scale 2; the margin covers
	// the rounding of the scale.
	double times[16];
	getDelayTimes (times);
	const auto range = std::minmax_element (times, times + 16);
	const int32 shortest = roundToInt (*range.first * (1.0 - kCombScaleMargin) * samplesPerMs);
	const int32 longest = roundToInt (*range.second * 2.0 * (1.0 + kCombScaleMargin) * samplesPerMs);
	combLineLength = lengthFor (shortest, longest);
}

//------------------------------------------------------------------------
void PlugProcessor::allocateBuffers ()
{
	const auto length = static_cast<size_t> (bufferLength);
	auto allocate = [] (DelayBuffer& buffer, size_t size) {
		buffer.reset (new (std::nothrow) double[size]);
		return buffer != nullptr;
	};

	const auto pairedCombLength = 2 * static_cast<size_t> (combLineLength);
	const auto pairedDiffuserLength = 2 * static_cast<size_t> (diffuserLineLength);
	bool complete = allocate (predelayLine, length);
	for (auto& buffer : inputDiffuserStages)
		complete = complete && allocate (buffer, pairedDiffuserLength);
	for (auto& buffer : combLinePairs)
		complete = complete && allocate (buffer, pairedCombLength);
	complete = complete && allocate (inputHistory, length * kHistoryLengthFactor);
	for (auto& buffer : outputDiffuserStages)
		complete = complete && allocate (buffer, pairedDiffuserLength);
	if (!complete)
		releaseBuffers ();
}

void PlugProcessor::clearBuffers ()
{
	const auto length = static_cast<size_t> (bufferLength);
	auto clear = [] (DelayBuffer& buffer, size_t size) {
		if (buffer)
			std::fill_n (buffer.get (), size, 0.0);
	};

	const auto pairedCombLength = 2 * static_cast<size_t> (combLineLength);
	const auto pairedDiffuserLength = 2 * static_cast<size_t> (diffuserLineLength);
	clear (predelayLine, length);
	for (auto& buffer : inputDiffuserStages)
		clear (buffer, pairedDiffuserLength);
	for (auto& buffer : combLinePairs)
		clear (buffer, pairedCombLength);
	clear (inputHistory, length * kHistoryLengthFactor);
	for (auto& buffer : outputDiffuserStages)
		clear (buffer, pairedDiffuserLength);

	inputFilterPrevIn = inputFilterPrevOut = 0.0;
	feedbackFilterPrevIn = feedbackFilterPrevOut = 0.0;
	midHighpassPrevIn = midHighpassPrevOut = 0.0;
	sideHighpassPrevIn = sideHighpassPrevOut = 0.0;
}

void PlugProcessor::releaseBuffers ()
{
	predelayLine.reset ();
	for (auto& buffer : inputDiffuserStages)
		buffer.reset ();
	for (auto& buffer : combLinePairs)
		buffer.reset ();
	inputHistory.reset ();
	for (auto& buffer : outputDiffuserStages)
		buffer.reset ();
}

//------------------------------------------------------------------------
void PlugProcessor::updateEngineParameters (bool activating)
{
	const double level = engineInput (params.levelNorm, kDefaultParams.levelNorm);
	const double mix = engineInput (params.mixNorm, kDefaultParams.mixNorm);
	const double predelay = engineInput (params.predelayNorm, kDefaultParams.predelayNorm);
	const double rvbTime = engineInput (params.rvbTimeNorm, kDefaultParams.rvbTimeNorm);
	const double diffusion = engineInput (params.diffusionNorm, kDefaultParams.diffusionNorm);
	const double lpCut = engineInput (params.lpCutNorm, kDefaultParams.lpCutNorm);

	mixTarget = mix;
	predelayMs = predelay == 0.0 ? 0.0 : std::pow (10.0, predelay * kPredelayDecades);
	rvbTimeMs = rvbTime * 1000.0 + 200.0;
	roomSize = rvbTime * 700.0 + 100.0;
	diffusionTarget = diffusion == 0.0 ? 0.0 : std::pow (10.0, diffusion) * 0.1;
	lpCutHz = std::pow (10.0, lpCut * kLPCutDecades) * 500.0;
	levelTarget = std::pow (10.0, level * kLevelDecades - 1.8);

	auto detectChange = [this] (double value, double& lastValue) {
		if (value != lastValue)
		{
			lastValue = value;
			rebuildPending = true;
		}
	};
	detectChange (predelayMs, lastPredelayMs);
	detectChange (rvbTimeMs, lastRvbTimeMs);
	detectChange (roomSize, lastRoomSize);

	if (activating)
	{
		fadeGain = fadeLevel;
		levelCurrent = levelTarget;
		mixCurrent = mixTarget;
		diffusionCurrent = diffusionTarget;
		levelSmoothState = levelTarget * (1.0 - smoothingCoeff) * (1.0 / smoothingPole);
		mixSmoothState = mixTarget * (1.0 - smoothingCoeff) * (1.0 / smoothingPole);
		diffusionSmoothState = diffusionTarget * (1.0 - smoothingCoeff) * (1.0 / smoothingPole);
	}
	configureEngine (activating);
}

//------------------------------------------------------------------------
void PlugProcessor::configureEngine (bool forced)
{
	const bool lengthsOpen = !rebuildPending || forced;
	const double rvbTime = engineInput (params.rvbTimeNorm, kDefaultParams.rvbTimeNorm);

	const double a = onePolePole (sampleRate, limitedCorner (lpCutHz, sampleRate));
	inputFilterPole = a;
	inputFilterGain = (2.0 - rvbTime * 1.4) * ((1.0 - a) * 0.5);

	if (lengthsOpen)
		predelaySamples = roundToInt (samplesPerMs * predelayMs);

	double times[16];
	getDelayTimes (times);
	const double scale = std::pow (roomSize * 10.0, 0.3333333333333333) * 0.1;

	for (int32 k = 0; k < 16; ++k)
	{
		const double lineMs = scale * times[k];
		if (lengthsOpen)
			combLengths[k] = roundToInt (lineMs * samplesPerMs);
		combGains[k] = std::pow (10.0, (k < 8 ? kBankADecayPerMs : kBankBDecayPerMs) * lineMs);
		const int32 passes = roundToInt (rvbTimeMs / lineMs);
		if (lengthsOpen)
			combSpans[k] = combLengths[k] * passes;
		combEndGains[k] = std::pow (combGains[k], passes);
	}

	for (int32 k = 0; k < 16; ++k)
		combOutputWeights[k] = 1.0 - combGains[k];
	for (int32 bank = 0; bank < 16; bank += 8)
	{
		double sum = 0.0;
		for (int32 k = bank; k < bank + 8; ++k)
			sum += combOutputWeights[k];
		const double normalize = 1.0 / sum;
		for (int32 k = bank; k < bank + 8; ++k)
			combOutputWeights[k] *= normalize;
	}
	if (lengthsOpen)
		limitRuns ();
	framesUntilWrap = 0;
}

void PlugProcessor::getDelayTimes (double times[16])
{
	static const double kBaseTimesMs[8] = {32.13723,  26.357152, 23.120309, 20.379699,
	                                       18.768045, 17.380903, 15.288217, 13.719974};
	for (int32 k = 0; k < 8; ++k)
		times[k] = times[k + 8] = kBaseTimesMs[k];
}

} // namespace Vst
} // namespace Steinberg
