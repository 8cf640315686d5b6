// The module entry of a Linux VST 3 module: the host calls ModuleEntry after
// loading the module and ModuleExit before unloading it. Both are counted by
// enterModule and exitModule (moduleinit.h).
#include "public.sdk/source/main/moduleinit.h"
#include "pluginterfaces/base/fplatform.h"

#include <dlfcn.h>

extern "C" {
SMTG_EXPORT_SYMBOL bool ModuleEntry (void* sharedLibraryHandle);
SMTG_EXPORT_SYMBOL bool ModuleExit ();
}

bool ModuleEntry (void* sharedLibraryHandle)
{
	return Steinberg::enterModule (sharedLibraryHandle);
}

bool ModuleExit ()
{
	return Steinberg::exitModule ();
}

std::filesystem::path Steinberg::getModulePath ()
{
	Dl_info info {};
	if (dladdr (reinterpret_cast<void*> (&ModuleEntry), &info) == 0 || !info.dli_fname)
		return {};
	// The loader reports the path the host gave to dlopen, which may be
	// relative. Links are kept: the bundle is the one the host loaded.
	std::error_code error;
	const auto absolute = std::filesystem::absolute (info.dli_fname, error);
	return error ? std::filesystem::path (info.dli_fname) : absolute.lexically_normal ();
}
