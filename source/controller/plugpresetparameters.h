// PlugPresetParameters: an edit controller's parameters as its preset session reaches them
// from an editor: the values the controller holds, and edits sent through the editor as the
// user's, so that its controls follow at once and the host records a preset's values as one
// step (one group edit where the host has IComponentHandler2).
#pragma once

#include "presetsession.h"

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/plugin-bindings/vst3editor.h"

namespace Steinberg {
namespace Vst {

class PlugPresetParameters : public velune::presets::PresetParameters
{
public:
	/** The parameters of `controller`, edited through `editor`. */
	PlugPresetParameters (EditController& controller, VSTGUI::VST3Editor& editor);

	velune::presets::PresetValues values () const override;
	void edit (const std::vector<velune::presets::ParameterValue>& edits) override;

private:
	EditController& controller;
	VSTGUI::VST3Editor& editor;
};

} // namespace Vst
} // namespace Steinberg
