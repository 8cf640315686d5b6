// State streams for the tests: the bytes of a block, a stream over given
// bytes, and an independent little-endian encoder for expected states.
#pragma once

#include "plugparamblock.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Steinberg {
namespace Vst {

using StateBytes = std::vector<uint8_t>;

/** The six normalized values of a block, in tag order (kLevelId ... kLPCutId). */
inline ParamValue PlugParamBlock::*const kValueFields[] = {
    &PlugParamBlock::levelNorm,     &PlugParamBlock::mixNorm,
    &PlugParamBlock::predelayNorm,  &PlugParamBlock::rvbTimeNorm,
    &PlugParamBlock::diffusionNorm, &PlugParamBlock::lpCutNorm,
};

/** A stream holding `bytes`, positioned at its start. */
inline IPtr<MemoryStream> streamOf (const StateBytes& bytes)
{
	auto stream = owned (new MemoryStream);
	StateBytes copy = bytes;
	stream->write (copy.data (), static_cast<int32> (copy.size ()), nullptr);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return stream;
}

/** Everything that was written to `stream`. */
inline StateBytes bytesIn (const MemoryStream& stream)
{
	const auto* data = reinterpret_cast<const uint8_t*> (stream.getData ());
	return StateBytes (data, data + stream.getSize ());
}

/** The state of `block` as writePlugState writes it. */
inline StateBytes stateBytes (const PlugParamBlock& block)
{
	auto stream = owned (new MemoryStream);
	writePlugState (block, stream);
	return bytesIn (*stream);
}

/** Builds byte strings field by field, little-endian whatever the machine. */
class LittleEndianBytes
{
public:
	LittleEndianBytes& word64 (int64 value) { return put (static_cast<uint64_t> (value), 8); }
	LittleEndianBytes& word32 (int32 value)
	{
		return put (static_cast<uint32_t> (value), 4);
	}
	LittleEndianBytes& real (double value)
	{
		uint64_t bits = 0;
		std::memcpy (&bits, &value, sizeof bits);
		return put (bits, 8);
	}
	const StateBytes& bytes () const { return data; }

private:
	LittleEndianBytes& put (uint64_t value, int width)
	{
		for (int i = 0; i < width; ++i)
			data.push_back (static_cast<uint8_t> (value >> (8 * i)));
		return *this;
	}
	StateBytes data;
};

/** The 124 bytes of the default state: the parameter defaults, reserved
    fields zero. */
inline StateBytes defaultStateBytes ()
{
	LittleEndianBytes expected;
	expected.word64 (0).word32 (0);
	for (double value : {0.75, 0.5, 0.542562, 0.15, 1.0, 0.664386})
		expected.real (value);
	for (int i = 0; i < 6; ++i)
		expected.real (0.0);
	for (int i = 0; i < 4; ++i)
		expected.word32 (0);
	return expected.bytes ();
}

} // namespace Vst
} // namespace Steinberg
