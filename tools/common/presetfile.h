// VST 3 preset files (.vstpreset) of the plug-in loaded into an instance and saved from one,
// as a host does: the files are read and written by the preset library (presetfileio.h);
// here their states meet the processor's and the controller's state calls. The controller
// keeps no state of its own (its getState answers kNotImplemented), so its chunk is empty.
#pragma once

#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <filesystem>
#include <string>

namespace velune {
namespace tools {

/** Reads the preset that `preset` names, its file or its name as the editor lists it for
    the bundle whose resources are in `resourceFolder` (presetchoice.h), into `component`
    (when given; it must be inactive) and into `controller`, as a host loads a preset. False
    with an error when no preset or several have that name, and with a one-line error naming
    the file when it cannot be read, is no preset, belongs to another plug-in or is refused. */
bool loadPreset (const std::string& preset, const std::filesystem::path& resourceFolder,
                 Steinberg::Vst::IComponent* component, Steinberg::Vst::IEditController& controller,
                 std::string& error);

/** Writes the states of `component` and `controller` as a preset of this plug-in to `path`
    (through a temporary file beside it, so an existing file is never left half written). */
bool savePresetFile (const std::string& path, Steinberg::Vst::IComponent& component,
                     Steinberg::Vst::IEditController& controller, std::string& error);

} // namespace tools
} // namespace velune
