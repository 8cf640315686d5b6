// The platform's side of loading a VST 3 module: where a bundle keeps the
// module file, opening it, finding its functions, and its entry and exit
// (Linux: dlopen, ModuleEntry/ModuleExit; Windows: LoadLibraryW,
// InitDll/ExitDll).
#pragma once

#include <filesystem>
#include <string>

namespace velune {
namespace hostkit {
namespace ModuleLibrary {

/** The bundle's folder for this platform's module, e.g. "x86_64-linux". */
std::string platformFolder ();
/** The module file's name suffix: ".so" or ".vst3". */
const char* fileSuffix ();

/** Opens the module with every symbol resolved at once; null with a reason. */
void* open (const std::filesystem::path& file, std::string& error);
void close (void* library);
void* findFunction (void* library, const char* name);

/** True when the module has this platform's entry and exit functions. */
bool hasEntryPoints (void* library);
bool enter (void* library);
bool exit (void* library);

} // namespace ModuleLibrary
} // namespace hostkit
} // namespace velune
