// Writes the factory presets through the plug-in bundle, loaded as a host loads it: each
// preset's values are typed into a fresh instance's controller, reach its processor as a
// host sends them, and the SDK's preset writer saves the states.
#pragma once

#include <string>

namespace velune {
namespace presets {

/** Writes "<name>.vstpreset" into `folder` for every factory preset. False with a one-line
    error when the bundle cannot be loaded, refuses a value, or a file cannot be written. */
bool writeFactoryPresets (const std::string& bundlePath, const std::string& folder,
                          std::string& error);

} // namespace presets
} // namespace velune
