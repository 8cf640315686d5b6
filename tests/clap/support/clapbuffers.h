// Stereo audio buffers as a CLAP host hands them to process: one input and one output
// port of two channels, in 32 or 64 bits, apart, shared (in place) or crossed (each output
// channel in the other input channel's buffer).
#pragma once

#include "clapabi.h"

#include <type_traits>
#include <vector>

namespace velune {
namespace testing {

enum class BufferLayout
{
	separate,
	inPlace,
	crossed,
};

template <typename Sample>
class ClapBuffers
{
	static_assert (std::is_same<Sample, float>::value || std::is_same<Sample, double>::value,
	               "samples are float or double");

public:
	ClapBuffers (uint32_t maxFrames, BufferLayout layout = BufferLayout::separate)
	: maxFrames (maxFrames)
	{
		for (auto& channel : store)
			channel.assign (maxFrames, Sample (0));
		inputs[0] = store[0].data ();
		inputs[1] = store[1].data ();
		switch (layout)
		{
			case BufferLayout::separate:
				outputs[0] = store[2].data ();
				outputs[1] = store[3].data ();
				break;
			case BufferLayout::inPlace:
				outputs[0] = inputs[0];
				outputs[1] = inputs[1];
				break;
			case BufferLayout::crossed:
				outputs[0] = inputs[1];
				outputs[1] = inputs[0];
				break;
		}
		inputPort.channelCount = outputPort.channelCount = 2;
		if constexpr (std::is_same<Sample, float>::value)
		{
			inputPort.data32 = inputs;
			outputPort.data32 = outputs;
		}
		else
		{
			inputPort.data64 = inputs;
			outputPort.data64 = outputs;
		}
	}
	ClapBuffers (const ClapBuffers&) = delete;
	ClapBuffers& operator= (const ClapBuffers&) = delete;

	Sample* input (int channel) { return inputs[channel]; }
	Sample* output (int channel) { return outputs[channel]; }

	/** The process call's data for `frames` with these events. */
	const clap::Process& prepare (uint32_t frames, const clap::InputEvents* in, const clap::OutputEvents* out)
	{
		process = {};
		process.steadyTime = steadyTime;
		steadyTime += frames;
		process.framesCount = frames;
		process.audioInputs = &inputPort;
		process.audioOutputs = &outputPort;
		process.audioInputsCount = 1;
		process.audioOutputsCount = 1;
		process.inEvents = in;
		process.outEvents = out;
		outputPort.constantMask = ~uint64_t (0);  // the plug-in says what it wrote
		return process;
	}
	const clap::AudioBuffer& outputBuffer () const { return outputPort; }

private:
	uint32_t maxFrames;
	std::vector<Sample> store[4];
	Sample* inputs[2] {};
	Sample* outputs[2] {};
	clap::AudioBuffer inputPort {};
	clap::AudioBuffer outputPort {};
	clap::Process process {};
	int64_t steadyTime = 0;
};

} // namespace testing
} // namespace velune
