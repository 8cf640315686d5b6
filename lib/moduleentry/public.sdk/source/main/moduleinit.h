// Module initialisers and terminators, the entry count, the module handle
// and the module path.
//
// A small stand-in for the module-entry support of the full VST 3 SDK, which
// the SDK sources packaged by Debian do not include. A translation unit
// registers work for the module's first entry or its last exit with a
// namespace-scope object:
//
//   static Steinberg::ModuleInitializer setUp ([] () { ... });
//
// The platform's module entry (linuxmain.cpp: ModuleEntry, ModuleExit;
// winmain.cpp: InitDll, ExitDll) counts its calls with enterModule and
// exitModule, which run the initialisers in the order of registration on the
// first entry and the terminators when the count returns to zero.
#pragma once

#include <filesystem>
#include <functional>

namespace Steinberg {

using ModuleInitFunction = std::function<void ()>;

struct ModuleInitializer
{
	explicit ModuleInitializer (ModuleInitFunction&& func);
};

struct ModuleTerminator
{
	explicit ModuleTerminator (ModuleInitFunction&& func);
};

/** One module entry: the first (count 0 to 1) records `moduleHandle` and
    runs the initialisers; later ones only count. Answers true. */
bool enterModule (void* moduleHandle);
/** One module exit: the one that brings the count to zero forgets the handle
    and runs the terminators. An exit without a matching entry answers false
    and leaves the count at zero, so that a later entry still initialises
    the module. */
bool exitModule ();

/** The handle recorded by the first module entry; null while the module is
    not entered. */
void* getPlatformModuleHandle ();

/** Absolute path of the module file that contains this code; empty if the
    system cannot tell. On Windows a wide path, so that any folder name
    survives. */
std::filesystem::path getModulePath ();

} // namespace Steinberg

/** Run by enterModule and exitModule: every registered initialiser, then
    every registered terminator, each list in the order of registration. */
bool InitModule ();
bool DeinitModule ();
