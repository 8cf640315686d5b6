#include "modulelocation.h"

#include <windows.h>

#include <string>
#include <vector>

namespace velune {
namespace clapadapter {

void* moduleHandle ()
{
	HMODULE module = nullptr;
	GetModuleHandleExW (GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
	                    reinterpret_cast<LPCWSTR> (&moduleHandle), &module);
	return module;
}

std::filesystem::path modulePath ()
{
	const auto module = static_cast<HMODULE> (moduleHandle ());
	if (!module)
		return {};
	std::vector<wchar_t> buffer (MAX_PATH);
	for (;;)
	{
		const DWORD length = GetModuleFileNameW (module, buffer.data (), static_cast<DWORD> (buffer.size ()));
		if (length == 0)
			return {};
		if (length < buffer.size ())
			return std::filesystem::path (std::wstring (buffer.data (), length)).lexically_normal ();
		buffer.resize (buffer.size () * 2);
	}
}

} // namespace clapadapter
} // namespace velune
