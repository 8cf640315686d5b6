// Paths relative to the running program, for the files a tool finds beside
// itself in the build tree (such as the plug-in bundle).
#pragma once

#include <string>

namespace velune {
namespace tools {

/** relativePath taken from the folder of the running program. */
std::string besideProgram (const std::string& relativePath);

} // namespace tools
} // namespace velune
