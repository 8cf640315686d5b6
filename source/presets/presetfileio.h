// VST 3 preset files (.vstpreset) of this plug-in, in the SDK's preset file format: a header
// with the processor's class ID, the processor's state (its 124 bytes) in the chunk
// "Comp" and the controller's state in the chunk "Cont", which is empty because the
// controller keeps no state of its own. Everything that reads or writes such a file goes
// through here: the editor's preset list, the tools and the LV2 preset generator.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace velune {
namespace presets {

/** Larger files are no presets of this plug-in (one is about 250 bytes): they are refused
    before any of them is read. */
constexpr std::uintmax_t kMaxPresetFileSize = 1u << 20;

/** The two states a preset file holds, as bytes. */
struct PresetStates
{
	std::string component;                  // what the processor's setState reads
	std::optional<std::string> controller;  // what the controller's setState reads, if present
};

/** Reads the preset file at `path`: a regular file of at most kMaxPresetFileSize bytes in
    the SDK's preset format, with the class ID of this plug-in's processor and a processor
    state, every chunk lying inside the file. False with a one-line error naming the file
    otherwise. Nothing here asks the plug-in whether it takes the states. */
bool readPresetFile (const std::filesystem::path& path, PresetStates& states, std::string& error);

/** Writes a preset file holding `states` to `path`, exactly as the SDK's
    PresetFile::savePreset writes one (without a controller chunk when `states` has no
    controller state), through a temporary file beside it, so that an existing file is
    replaced whole or not at all. False with a one-line error. */
bool writePresetFile (const std::filesystem::path& path, const PresetStates& states, std::string& error);

} // namespace presets
} // namespace velune
