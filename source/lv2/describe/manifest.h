// manifest.ttl: what a host reads first when it scans the bundle.
#pragma once

#include <string>
#include <vector>

namespace velune {
namespace lv2 {

/** The plug-in with its module and description, and the presets (by URI) in presets.ttl. */
std::string describeManifest (const std::vector<std::string>& presetUris);

} // namespace lv2
} // namespace velune
