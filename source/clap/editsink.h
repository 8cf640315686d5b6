// The controller's component handler: the edits the editor makes (a knob turned, a value
// typed, a preset loaded) go to the plug-in, which hands them to the processor and the
// host.
#pragma once

#include "editqueue.h"

#include "ownedinterface.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <functional>

namespace velune {
namespace clapadapter {

class EditSink : public Steinberg::OwnedInterface<Steinberg::Vst::IComponentHandler>
{
public:
	using EditFunction = std::function<void (const Edit&)>;
	/** `takeEdit` runs on the main thread for every edit. */
	explicit EditSink (EditFunction takeEdit) : takeEdit (std::move (takeEdit)) {}

	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API performEdit (Steinberg::Vst::ParamID id,
	                                           Steinberg::Vst::ParamValue valueNormalized) override;
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) override;
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) override;

private:
	Steinberg::tresult send (Edit::Kind kind, Steinberg::Vst::ParamID id,
	                         Steinberg::Vst::ParamValue value);

	EditFunction takeEdit;
};

} // namespace clapadapter
} // namespace velune
