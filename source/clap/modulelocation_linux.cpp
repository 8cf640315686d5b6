#include "modulelocation.h"

#include <dlfcn.h>

namespace velune {
namespace clapadapter {

void* moduleHandle ()
{
	return nullptr;
}

std::filesystem::path modulePath ()
{
	Dl_info info {};
	if (dladdr (reinterpret_cast<void*> (&modulePath), &info) == 0 || !info.dli_fname)
		return {};
	// The loader reports the path the host gave to dlopen, which may be relative. Links
	// are kept: the resources are those beside the module the host loaded.
	std::error_code error;
	const auto absolute = std::filesystem::absolute (info.dli_fname, error);
	return error ? std::filesystem::path (info.dli_fname) : absolute.lexically_normal ();
}

} // namespace clapadapter
} // namespace velune
