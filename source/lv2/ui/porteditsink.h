// The UI's component handler: the controller's edits become control port
// writes (in plain units, through write_function) and, where the host offers
// ui:touch, the begin and end of a gesture.
#pragma once

#include "ownedinterface.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <lv2/ui/ui.h>

namespace velune {
namespace lv2 {

class PortEditSink : public Steinberg::OwnedInterface<Steinberg::Vst::IComponentHandler>
{
public:
	PortEditSink (Steinberg::Vst::IEditController& controller, LV2UI_Write_Function write,
	              LV2UI_Controller hostController, const LV2UI_Touch* touch);

	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
	                                           Steinberg::Vst::ParamValue valueNormalized) override;
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

private:
	Steinberg::Vst::IEditController& controller;
	LV2UI_Write_Function write;
	LV2UI_Controller hostController;
	const LV2UI_Touch* touch;
};

} // namespace lv2
} // namespace velune
