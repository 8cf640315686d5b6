// Parameter values brought into a processor as a host restores a saved
// project: in place before the processor starts, so the engine starts on them
// and nothing glides.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

namespace velune {
namespace hostkit {

enum class SavedStateResult
{
	applied,
	notActivated,  // the processor refused to activate
	notTaken       // the processor did not take the changes or its own state
};

/** The changes reach an inactive, set-up processor in a process call without audio (a
    parameter flush) during a short activation; the state the processor then saves carries
    them and is restored into it after deactivation, and handed to `controller` if one is
    given. The processor is left inactive. */
SavedStateResult applyChangesAsSavedState (Steinberg::Vst::IComponent& component,
                                           Steinberg::Vst::IAudioProcessor& processor,
                                           Steinberg::Vst::IParameterChanges& changes,
                                           Steinberg::Vst::IEditController* controller);

} // namespace hostkit
} // namespace velune
