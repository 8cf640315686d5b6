// What the CLAP plug-in factory says of the plug-in: its stable id, name, vendor, version
// (the project's one version) and features.
#pragma once

#include "clapabi.h"

namespace velune {
namespace clapadapter {

/** The plug-in's id, reverse-DNS in the vendor's name; hosts keep it in their projects, so
    it never changes. */
constexpr char kPluginId[] = "example.olvana-soft.velune";

const clap::PluginDescriptor& pluginDescriptor ();

} // namespace clapadapter
} // namespace velune
