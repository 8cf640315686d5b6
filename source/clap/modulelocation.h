// Where the CLAP module is, and where it finds its resources: in the folder Resources
// beside the module file, in the plug-in's own folder:
//   Olvana_Velune/Olvana_Velune.clap   the module
//   Olvana_Velune/Resources/           plug.uidesc, its images and font, presets/ (the
//                                      factory presets)
#pragma once

#include <filesystem>

namespace velune {
namespace clapadapter {

/** The module's handle as the editor toolkit takes it: on Windows its HINSTANCE (which
    owns the editor's window class), on Linux null. */
void* moduleHandle ();

/** The absolute path of the module file; empty if the system cannot tell. On Windows a
    wide path, so that any folder name survives. */
std::filesystem::path modulePath ();

/** The resource folder of the module at `modulePath`: Resources in the module's folder. */
std::filesystem::path resourceFolderForModule (const std::filesystem::path& modulePath);

} // namespace clapadapter
} // namespace velune
