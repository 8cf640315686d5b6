// The module's one initialiser: the editor glue. On the first module entry it
// initialises the editor toolkit's platform layer with the module's handle
// and finds the bundle's resources folder, from which the editor loads
// plug.uidesc and its images.
#pragma once

#include <filesystem>

namespace Steinberg {
namespace Vst {

/** The resources folder of the bundle that holds the module file at
    modulePath: the path without its last two components (the file name and
    the folder of the platform build), followed by "Resources". */
std::filesystem::path resourceFolderForModule (const std::filesystem::path& modulePath);

} // namespace Vst
} // namespace Steinberg
