// The module entry of a Linux VST 3 module: the host calls ModuleEntry after
// loading the module and ModuleExit before unloading it.
//
// The calls are counted: the first entry records the module handle and runs
// the module initialisers, the exit that brings the count back to zero runs
// the terminators. An exit without a matching entry answers false and leaves
// the count at zero, so that a later entry still initialises the module.
#include "public.sdk/source/main/moduleinit.h"
#include "pluginterfaces/base/fplatform.h"

namespace {
void* moduleHandle = nullptr;
int entryCount = 0;
} // namespace

extern "C" {
SMTG_EXPORT_SYMBOL bool ModuleEntry (void* sharedLibraryHandle);
SMTG_EXPORT_SYMBOL bool ModuleExit ();
}

bool ModuleEntry (void* sharedLibraryHandle)
{
	if (++entryCount == 1)
	{
		moduleHandle = sharedLibraryHandle;
		return InitModule ();
	}
	return true;
}

bool ModuleExit ()
{
	if (entryCount == 0)
		return false;
	if (--entryCount == 0)
	{
		moduleHandle = nullptr;
		return DeinitModule ();
	}
	return true;
}

void* Steinberg::getPlatformModuleHandle ()
{
	return moduleHandle;
}
