// The factory presets: named starting points, each a setting of all six continuous
// parameters in their own units, as a user types them. This table is the one source of the
// files in resource/presets/, which velune-presets writes from it.
#pragma once

#include <string>
#include <vector>

namespace velune {
namespace presets {

struct PresetValue
{
	std::string title;  // the parameter's title, e.g. "Rvb Time"
	std::string text;   // its plain value as typed, e.g. "0.9"
};

struct FactoryPreset
{
	std::string name;  // what hosts list: the file name without ".vstpreset"
	std::vector<PresetValue> values;
};

const std::vector<FactoryPreset>& factoryPresets ();

} // namespace presets
} // namespace velune
