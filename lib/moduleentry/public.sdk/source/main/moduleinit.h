// Module initialisers and terminators, the module handle and the module path.
//
// A small stand-in for the module-entry support of the full VST 3 SDK, which
// the SDK sources packaged by Debian do not include. A translation unit
// registers work for the module's first entry or its last exit with a
// namespace-scope object:
//
//   static Steinberg::ModuleInitializer setUp ([] () { ... });
//
// The platform's module entry (linuxmain.cpp: ModuleEntry, ModuleExit) runs
// the initialisers in the order of registration on the first entry and the
// terminators when the entry count returns to zero.
#pragma once

#include <functional>
#include <string>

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

/** The handle the host passed to the first module entry; null while the
    module is not entered. */
void* getPlatformModuleHandle ();

/** Absolute path of the module file that contains this code (found with
    dladdr, symbolic links resolved); empty if the system cannot tell. */
std::string getModulePath ();

} // namespace Steinberg

/** Run by the platform's module entry: every registered initialiser, then
    every registered terminator, each list in the order of registration. */
bool InitModule ();
bool DeinitModule ();
