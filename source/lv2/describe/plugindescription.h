// The plug-in's LV2 description (olvana-velune.ttl), made from the parameter
// table: the plug-in with its ports, units, ranges and defaults, and its two UIs.
#pragma once

#include <string>

namespace velune {
namespace lv2 {

/** The Turtle text; false with a one-line error when a parameter has units that LV2's
    units vocabulary does not name. */
bool describePlugin (std::string& turtle, std::string& error);

} // namespace lv2
} // namespace velune
