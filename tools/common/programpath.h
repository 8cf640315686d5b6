// Paths relative to the running program, for the files a tool finds beside
// itself in the build tree (such as the plug-in bundle).
#pragma once

#include <string>
#include <vector>

namespace velune {
namespace tools {

/** relativePath taken from the folder of the running program. */
std::string besideProgram (const std::string& relativePath);

/** The first of `relativePaths` that exists, each taken from the folder of the running
    program; the first when none does. */
std::string firstBesideProgram (const std::vector<std::string>& relativePaths);

} // namespace tools
} // namespace velune
