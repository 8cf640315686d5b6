// A preset's processor state (the plug-in's 124-byte component state) and the parameter
// values it stands for, converted by the plug-in's own state reader and writer.
#pragma once

#include "presetlibrary.h"

#include <string>

namespace velune {
namespace presets {

/** The values the controller shows after reading `componentState` as its component state;
    false when the plug-in refuses the state (the values are then unchanged). */
bool valuesOfState (const std::string& componentState, PresetValues& values);

/** The component state holding `values`, with the reserved fields of a new instance. */
std::string stateOfValues (const PresetValues& values);

} // namespace presets
} // namespace velune
