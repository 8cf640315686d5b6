// The host's audio buffers of a CLAP process call as the VST 3 processor takes them: the
// first input and output port, two channels each, in 32 or 64 bits, as one stereo bus each
// of a ProcessData. Buffers that the host shares between input and output (in place) are
// passed on as they are; where an input shares its buffer with the other channel's output,
// the inputs are copied first, so that no output overwrites an input still to be read.
// Nothing allocates after reserve.
#pragma once

#include "clapabi.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <vector>

namespace velune {
namespace clapadapter {

class ProcessBuffers
{
public:
	/** `data`'s buses become this object's; its parameter changes stay. */
	explicit ProcessBuffers (Steinberg::Vst::ProcessData& data);

	/** Room for copying blocks of up to `maxFrames`. Throws std::bad_alloc. */
	void reserve (uint32_t maxFrames);

	/** Points `data` at the block's buffers for its frames. False, with no frames to
	    process, when the block has none, or its first ports are not two channels of one
	    sample size, or crossed buffers are longer than reserved. */
	bool take (const clap::Process& block);

private:
	Steinberg::Vst::ProcessData& data;
	Steinberg::Vst::AudioBusBuffers inputBus;
	Steinberg::Vst::AudioBusBuffers outputBus;
	Steinberg::Vst::Sample64* inputs64[2] {};
	Steinberg::Vst::Sample64* outputs64[2] {};
	Steinberg::Vst::Sample32* inputs32[2] {};
	Steinberg::Vst::Sample32* outputs32[2] {};
	/** Copies of the inputs: a channel of maxFrames samples each (doubles, or floats in the
	    same room). */
	std::vector<double> copies;
	uint32_t maxFrames = 0;
};

} // namespace clapadapter
} // namespace velune
