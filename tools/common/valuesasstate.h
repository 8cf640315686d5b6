// Parameter values given to a plug-in instance the way a saved project gives them: in place
// before the processor starts, so that nothing glides.
#pragma once

#include "parameterentry.h"
#include "plugininstance.h"

#include <string>
#include <vector>

namespace velune {
namespace tools {

/** Sends `values` to the instance's processor as a host restores a saved project (hostkit's
    applyChangesAsSavedState), and the controller gets the same state. The processor must be
    set up and inactive. False with a one-line error when it refuses. */
bool applyAsSavedState (hostkit::PluginInstance& instance, const std::vector<ParameterValue>& values,
                        std::string& error);

} // namespace tools
} // namespace velune
