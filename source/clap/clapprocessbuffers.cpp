#include "clapprocessbuffers.h"

#include <cstring>

namespace velune {
namespace clapadapter {

using namespace Steinberg::Vst;

ProcessBuffers::ProcessBuffers (ProcessData& data) : data (data)
{
	inputBus.numChannels = 2;
	outputBus.numChannels = 2;
	data.numInputs = 1;
	data.numOutputs = 1;
	data.inputs = &inputBus;
	data.outputs = &outputBus;
}

void ProcessBuffers::reserve (uint32_t frames)
{
	copies.assign (2 * static_cast<size_t> (frames), 0.0);
	maxFrames = frames;
}

bool ProcessBuffers::take (const clap::Process& block)
{
	data.numSamples = 0;
	const bool ports = block.framesCount > 0 && block.audioInputsCount >= 1 && block.audioOutputsCount >= 1 &&
	                   block.audioInputs && block.audioOutputs && block.audioInputs[0].channelCount >= 2 &&
	                   block.audioOutputs[0].channelCount >= 2;
	if (!ports)
		return false;
	const clap::AudioBuffer& in = block.audioInputs[0];
	const clap::AudioBuffer& out = block.audioOutputs[0];
	const bool wide = in.data64 && out.data64;
	if (!wide && !(in.data32 && out.data32))
		return false;

	void* inputs[2] = {};
	void* outputs[2] = {};
	for (int channel = 0; channel < 2; ++channel)
	{
		inputs[channel] = wide ? static_cast<void*> (in.data64[channel]) : static_cast<void*> (in.data32[channel]);
		outputs[channel] = wide ? static_cast<void*> (out.data64[channel]) : static_cast<void*> (out.data32[channel]);
	}
	if (inputs[0] == outputs[1] || inputs[1] == outputs[0])
	{
		if (block.framesCount > maxFrames || !inputs[0] || !inputs[1])
			return false;
		const size_t bytes = block.framesCount * (wide ? sizeof (double) : sizeof (float));
		for (int channel = 0; channel < 2; ++channel)
		{
			void* copy = copies.data () + static_cast<size_t> (channel) * maxFrames;
			std::memcpy (copy, inputs[channel], bytes);
			inputs[channel] = copy;
		}
	}
	for (int channel = 0; channel < 2; ++channel)
	{
		inputs64[channel] = static_cast<Sample64*> (inputs[channel]);
		outputs64[channel] = static_cast<Sample64*> (outputs[channel]);
		inputs32[channel] = static_cast<Sample32*> (inputs[channel]);
		outputs32[channel] = static_cast<Sample32*> (outputs[channel]);
	}
	// the buses' two pointers share their room: the one of the block's sample size last
	data.symbolicSampleSize = wide ? kSample64 : kSample32;
	inputBus.channelBuffers64 = inputs64;
	outputBus.channelBuffers64 = outputs64;
	if (!wide)
	{
		inputBus.channelBuffers32 = inputs32;
		outputBus.channelBuffers32 = outputs32;
	}
	data.numSamples = static_cast<Steinberg::int32> (block.framesCount);
	return true;
}

} // namespace clapadapter
} // namespace velune
