#include "modulelibrary.h"

#include <windows.h>

namespace velune {
namespace hostkit {

using DllFunc = bool (*) ();

std::string ModuleLibrary::platformFolder ()
{
	return "x86_64-win";
}

const char* ModuleLibrary::fileSuffix ()
{
	return ".vst3";
}

void* ModuleLibrary::open (const std::filesystem::path& file, std::string& error)
{
	HMODULE library = LoadLibraryW (file.c_str ());
	if (!library)
		error = "LoadLibraryW failed with error " + std::to_string (GetLastError ());
	return library;
}

void ModuleLibrary::close (void* library)
{
	FreeLibrary (static_cast<HMODULE> (library));
}

void* ModuleLibrary::findFunction (void* library, const char* name)
{
	return reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (library), name));
}

bool ModuleLibrary::hasEntryPoints (void* library)
{
	return findFunction (library, "InitDll") && findFunction (library, "ExitDll");
}

bool ModuleLibrary::enter (void* library)
{
	return reinterpret_cast<DllFunc> (findFunction (library, "InitDll")) ();
}

bool ModuleLibrary::exit (void* library)
{
	return reinterpret_cast<DllFunc> (findFunction (library, "ExitDll")) ();
}

} // namespace hostkit
} // namespace velune
