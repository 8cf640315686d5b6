#include "modulelibrary.h"

#include <dlfcn.h>
#include <sys/utsname.h>

namespace velune {
namespace hostkit {

using ModuleEntryFunc = bool (*) (void*);
using ModuleExitFunc = bool (*) ();

std::string ModuleLibrary::platformFolder ()
{
	utsname names {};
	return std::string (uname (&names) == 0 ? names.machine : "x86_64") + "-linux";
}

const char* ModuleLibrary::fileSuffix ()
{
	return ".so";
}

void* ModuleLibrary::open (const std::filesystem::path& file, std::string& error)
{
	void* library = dlopen (file.c_str (), RTLD_NOW | RTLD_LOCAL);
	if (!library)
	{
		const char* reason = dlerror ();
		error = reason ? reason : "unknown reason";
	}
	return library;
}

void ModuleLibrary::close (void* library)
{
	dlclose (library);
}

void* ModuleLibrary::findFunction (void* library, const char* name)
{
	return dlsym (library, name);
}

bool ModuleLibrary::hasEntryPoints (void* library)
{
	return findFunction (library, "ModuleEntry") && findFunction (library, "ModuleExit");
}

bool ModuleLibrary::enter (void* library)
{
	return reinterpret_cast<ModuleEntryFunc> (findFunction (library, "ModuleEntry")) (library);
}

bool ModuleLibrary::exit (void* library)
{
	return reinterpret_cast<ModuleExitFunc> (findFunction (library, "ModuleExit")) ();
}

} // namespace hostkit
} // namespace velune
