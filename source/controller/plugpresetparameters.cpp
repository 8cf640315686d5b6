#include "plugpresetparameters.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace Steinberg {
namespace Vst {

using velune::presets::ParameterValue;
using velune::presets::PresetValues;

PlugPresetParameters::PlugPresetParameters (EditController& controller, VSTGUI::VST3Editor& editor)
: controller (controller), editor (editor)
{
}

PresetValues PlugPresetParameters::values () const
{
	PresetValues current {};
	for (ParamID id = 0; id < kNumPlugParams; ++id)
		current[id] = controller.getParamNormalized (id);
	return current;
}

void PlugPresetParameters::edit (const std::vector<ParameterValue>& edits)
{
	FUnknownPtr<IComponentHandler2> group (controller.getComponentHandler ());
	if (group)
		group->startGroupEdit ();
	for (const ParameterValue& value : edits)
		editor.editParameter (value.id, value.normalized);
	if (group)
		group->finishGroupEdit ();
}

} // namespace Vst
} // namespace Steinberg
