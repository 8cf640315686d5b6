// Stereo process buffers and the ProcessData that a host hands to
// IAudioProcessor::process, for 32-bit (float) or 64-bit (double) samples.
//
// All storage is reserved by the constructor; preparing a block allocates
// nothing.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <type_traits>
#include <vector>

namespace velune {
namespace hostkit {

template <typename Sample>
class StereoProcessBuffers
{
	static_assert (std::is_same<Sample, float>::value || std::is_same<Sample, double>::value,
	               "samples are float or double");

public:
	static constexpr Steinberg::int32 kChannels = 2;
	static constexpr Steinberg::int32 kSampleSize =
	    std::is_same<Sample, float>::value ? Steinberg::Vst::kSample32 : Steinberg::Vst::kSample64;

	/** inPlace: input and output share the same channel buffers. */
	explicit StereoProcessBuffers (Steinberg::int32 maxFrames, bool inPlace = false)
	: maxFrames (maxFrames)
	{
		for (Steinberg::int32 ch = 0; ch < kChannels; ++ch)
		{
			inputStore[ch].assign (static_cast<size_t> (maxFrames), Sample (0));
			inputPtrs[ch] = inputStore[ch].data ();
			if (!inPlace)
				outputStore[ch].assign (static_cast<size_t> (maxFrames), Sample (0));
			outputPtrs[ch] = inPlace ? inputPtrs[ch] : outputStore[ch].data ();
		}
		inputBus.numChannels = kChannels;
		outputBus.numChannels = kChannels;
		channelsOf (inputBus) = inputPtrs;
		channelsOf (outputBus) = outputPtrs;
		data.processMode = Steinberg::Vst::kRealtime;
		data.symbolicSampleSize = kSampleSize;
		data.numInputs = 1;
		data.numOutputs = 1;
		data.inputs = &inputBus;
		data.outputs = &outputBus;
	}

	StereoProcessBuffers (const StereoProcessBuffers&) = delete;
	StereoProcessBuffers& operator= (const StereoProcessBuffers&) = delete;

	Steinberg::int32 capacity () const { return maxFrames; }
	Sample* input (Steinberg::int32 channel) { return inputPtrs[channel]; }
	Sample* output (Steinberg::int32 channel) { return outputPtrs[channel]; }

	/** The ProcessData for a block of numFrames (at most capacity()) with the
	    given parameter changes (may be null). */
	Steinberg::Vst::ProcessData& prepare (Steinberg::int32 numFrames,
	                                      Steinberg::Vst::IParameterChanges* changes = nullptr)
	{
		data.numSamples = numFrames < maxFrames ? numFrames : maxFrames;
		data.inputParameterChanges = changes;
		return data;
	}

private:
	static Sample**& channelsOf (Steinberg::Vst::AudioBusBuffers& bus)
	{
		if constexpr (std::is_same<Sample, float>::value)
			return bus.channelBuffers32;
		else
			return bus.channelBuffers64;
	}

	Steinberg::int32 maxFrames;
	std::vector<Sample> inputStore[kChannels];
	std::vector<Sample> outputStore[kChannels];
	Sample* inputPtrs[kChannels] = {};
	Sample* outputPtrs[kChannels] = {};
	Steinberg::Vst::AudioBusBuffers inputBus;
	Steinberg::Vst::AudioBusBuffers outputBus;
	Steinberg::Vst::ProcessData data;
};

} // namespace hostkit
} // namespace velune
