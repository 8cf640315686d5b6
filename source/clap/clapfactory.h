// The module's CLAP factories: the plug-in factory with its one plug-in.
#pragma once

#include "clapabi.h"

namespace velune {
namespace clapadapter {

const clap::PluginFactory& pluginFactory ();

} // namespace clapadapter
} // namespace velune
