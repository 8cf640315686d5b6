// Factory presets: VST 3 preset files (.vstpreset) turned into LV2 presets
// with the control port values and the state they hold.
#pragma once

#include "lv2ports.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velune {
namespace lv2 {

struct FactoryPreset
{
	std::string name;
	std::vector<uint8_t> componentState;
	ControlPortValues ports;
};

/** Reads a .vstpreset file of this plug-in; its name is the file's name without the
    extension. The port values are those `controller` shows for its component state. False
    with a one-line error for a file that is no preset of this plug-in. */
bool readVstPreset (const std::string& path, Steinberg::Vst::IEditController& controller,
                    FactoryPreset& preset, std::string& error);

/** The preset's URI: the preset prefix and the name in lower case with '-' for each run of
    other characters. */
std::string presetUri (const std::string& name);

/** presets.ttl: every preset with its label, port values and state. */
std::string describePresets (const std::vector<FactoryPreset>& presets);

} // namespace lv2
} // namespace velune
