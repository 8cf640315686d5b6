// Loading a preset: its values, what loading sets, and whether the current values differ.
#include "presetfileio.h"
#include "presetlibrary.h"
#include "presetstate.h"

#include <cmath>

namespace velune {
namespace presets {

using namespace Steinberg::Vst;

namespace {

constexpr ParamValue kSameValue = 1e-6;

bool loadingSets (ParamID id)
{
	return id != kBypassId;
}

} // namespace

bool readPreset (const std::filesystem::path& file, PresetValues& values, std::string& error)
{
	PresetStates states;
	if (!readPresetFile (file, states, error))
		return false;
	if (!valuesOfState (states.component, values))
	{
		error = "the plug-in refuses the preset '" + file.u8string () + "'";
		return false;
	}
	return true;
}

std::vector<ParameterValue> valuesToApply (const PresetValues& preset)
{
	std::vector<ParameterValue> values;
	for (ParamID id = 0; id < kNumPlugParams; ++id)
		if (loadingSets (id))
			values.push_back ({id, preset[id]});
	return values;
}

bool differsFromPreset (const PresetValues& current, const PresetValues& preset)
{
	for (ParamID id = 0; id < kNumPlugParams; ++id)
		if (loadingSets (id) && !(std::fabs (current[id] - preset[id]) <= kSameValue))
			return true;
	return false;
}

} // namespace presets
} // namespace velune
