// Bytes held in a std::string as the SDK's streams, for states and preset files in memory.
#pragma once

#include "public.sdk/source/common/memorystream.h"

#include <string>

namespace velune {
namespace presets {

/** A stream that reads `bytes` in place; they must outlive it and stay unchanged. */
inline Steinberg::IPtr<Steinberg::MemoryStream> streamOver (const std::string& bytes)
{
	return Steinberg::owned (new Steinberg::MemoryStream (const_cast<char*> (bytes.data ()),
	                                                      static_cast<Steinberg::TSize> (bytes.size ())));
}

/** Everything written into `stream`. */
inline std::string bytesOf (Steinberg::MemoryStream& stream)
{
	return std::string (stream.getData (), static_cast<size_t> (stream.getSize ()));
}

} // namespace presets
} // namespace velune
