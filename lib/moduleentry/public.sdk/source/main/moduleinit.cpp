#include "public.sdk/source/main/moduleinit.h"

#include <dlfcn.h>
#include <filesystem>
#include <vector>

namespace Steinberg {
namespace {

// Function-local statics, so that registrations from other translation units
// are safe whatever the order of static initialisation.
std::vector<ModuleInitFunction>& initializers ()
{
	static std::vector<ModuleInitFunction> list;
	return list;
}

std::vector<ModuleInitFunction>& terminators ()
{
	static std::vector<ModuleInitFunction> list;
	return list;
}

void runAll (const std::vector<ModuleInitFunction>& list)
{
	for (const ModuleInitFunction& func : list)
		func ();
}

} // namespace

ModuleInitializer::ModuleInitializer (ModuleInitFunction&& func)
{
	initializers ().push_back (std::move (func));
}

ModuleTerminator::ModuleTerminator (ModuleInitFunction&& func)
{
	terminators ().push_back (std::move (func));
}

std::string getModulePath ()
{
	Dl_info info {};
	if (dladdr (reinterpret_cast<void*> (&getModulePath), &info) == 0 || !info.dli_fname)
		return {};
	// The loader reports the path the host gave to dlopen, which may be
	// relative. Links are kept: the bundle is the one the host loaded.
	std::error_code error;
	const auto absolute = std::filesystem::absolute (info.dli_fname, error);
	return error ? std::string (info.dli_fname) : absolute.lexically_normal ().string ();
}

} // namespace Steinberg

bool InitModule ()
{
	Steinberg::runAll (Steinberg::initializers ());
	return true;
}

bool DeinitModule ()
{
	Steinberg::runAll (Steinberg::terminators ());
	return true;
}
