// Preset files for the preset library's tests: the factory presets of the source tree, files
// made by the SDK's own preset writer, and the fields of the SDK's layout that the hostile
// files change.
#pragma once

#include "plugcids.h"
#include "plugparamblock.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/vstpresetfile.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velune {
namespace testing {

inline std::string readBytes (const std::filesystem::path& file)
{
	std::ifstream in (file, std::ios::binary);
	return {std::istreambuf_iterator<char> (in), {}};
}

inline void writeBytes (const std::filesystem::path& file, const std::string& bytes)
{
	std::ofstream (file, std::ios::binary) << bytes;
}

inline std::filesystem::path factoryPresetFile (const std::string& name)
{
	return std::filesystem::path (VELUNE_PRESET_DIR) / std::filesystem::u8path (name + ".vstpreset");
}

/** A preset file as the SDK's PresetFile::savePreset writes it, holding `componentState`
    and an empty controller state. */
inline std::string sdkPresetBytes (const std::string& componentState)
{
	using namespace Steinberg;
	IPtr<MemoryStream> file = owned (new MemoryStream);
	IPtr<MemoryStream> component = owned (new MemoryStream);
	IPtr<MemoryStream> controller = owned (new MemoryStream);
	component->write (const_cast<char*> (componentState.data ()), static_cast<int32> (componentState.size ()), nullptr);
	component->seek (0, IBStream::kIBSeekSet, nullptr);
	Vst::PresetFile::savePreset (file, Vst::kPlugProcessorUID, component, controller);
	return std::string (file->getData (), static_cast<size_t> (file->getSize ()));
}

/** The 124-byte component state holding `block`. */
inline std::string stateBytes (const Steinberg::Vst::PlugParamBlock& block)
{
	using namespace Steinberg;
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	Vst::writePlugState (block, stream);
	return std::string (stream->getData (), static_cast<size_t> (stream->getSize ()));
}

// The SDK's layout: "VST3", version, the class ID as 32 characters, then the chunk list's
// offset; at that offset "List", the count, and per chunk its ID, offset and size. Offsets
// and sizes are 64-bit little-endian.
constexpr size_t kClassIdAt = 8;
constexpr size_t kListOffsetAt = 40;

inline int64_t word64 (const std::string& bytes, size_t at)
{
	int64_t value = 0;
	std::memcpy (&value, bytes.data () + at, sizeof (value));
	return value;
}

inline std::string withWord64 (std::string bytes, size_t at, int64_t value)
{
	std::memcpy (bytes.data () + at, &value, sizeof (value));
	return bytes;
}

/** Where chunk `index`'s entry in the chunk list starts (its ID; offset at +4, size at +12). */
inline size_t chunkEntryAt (const std::string& bytes, int index)
{
	return static_cast<size_t> (word64 (bytes, kListOffsetAt)) + 8 + 20 * static_cast<size_t> (index);
}

} // namespace testing
} // namespace velune
