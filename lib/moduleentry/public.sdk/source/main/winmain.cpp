// The module entry of a Windows VST 3 module: the loader calls DllMain, the
// host calls InitDll after loading the module and ExitDll before unloading
// it. InitDll and ExitDll are counted by enterModule and exitModule
// (moduleinit.h).
#include "public.sdk/source/main/moduleinit.h"
#include "pluginterfaces/base/fplatform.h"

#include <windows.h>

#include <vector>

namespace {
// Recorded by DllMain while the loader lock is held: nothing else may
// happen there (no loading of libraries, no threads, no initialisers).
HINSTANCE loadedModule = nullptr;
} // namespace

extern "C" {
SMTG_EXPORT_SYMBOL bool InitDll ();
SMTG_EXPORT_SYMBOL bool ExitDll ();
BOOL WINAPI DllMain (HINSTANCE instance, DWORD reason, LPVOID reserved);
}

BOOL WINAPI DllMain (HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
	if (reason == DLL_PROCESS_ATTACH)
		loadedModule = instance;
	return TRUE;
}

bool InitDll ()
{
	return Steinberg::enterModule (loadedModule);
}

bool ExitDll ()
{
	return Steinberg::exitModule ();
}

std::filesystem::path Steinberg::getModulePath ()
{
	// The module DllMain recorded; in a program linked with this code (no
	// DllMain call), null names the program itself.
	std::vector<wchar_t> buffer (MAX_PATH);
	for (;;)
	{
		const DWORD length =
		    GetModuleFileNameW (loadedModule, buffer.data (), static_cast<DWORD> (buffer.size ()));
		if (length == 0)
			return {};
		if (length < buffer.size ())
			return std::filesystem::path (std::wstring (buffer.data (), length)).lexically_normal ();
		buffer.resize (buffer.size () * 2);
	}
}
