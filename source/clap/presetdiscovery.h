// The CLAP preset-discovery factory: one provider that lists the factory presets beside
// the module (its resource folder's presets/, VST 3 preset files), which hosts then load
// through the plug-in's preset-load extension.
#pragma once

#include "clapabi.h"

#include <filesystem>

namespace velune {
namespace clapadapter {

/** The factory; its provider lists the presets in factoryPresetFolder (). */
const clap::PresetDiscoveryFactory& presetDiscoveryFactory ();

/** The folder of the factory presets: presets/ in the editor's resource folder; empty
    before the module is entered. */
std::filesystem::path factoryPresetFolder ();

} // namespace clapadapter
} // namespace velune
