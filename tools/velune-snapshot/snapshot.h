// Draws the plug-in's editor offscreen, as the controller creates it for a
// host, with chosen parameter values.
#pragma once

#include "snapshotoptions.h"

#include <string>

namespace velune {
namespace snapshot {

/** Writes the PNG; false with a one-line error when a value is unusable, the
    editor cannot open from the resource folder, or the file cannot be written. */
bool writeSnapshot (const SnapshotOptions& options, const std::string& resourceFolder,
                    std::string& error);

} // namespace snapshot
} // namespace velune
