#include "public.sdk/source/main/moduleinit.h"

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

void* moduleHandle = nullptr;
int entryCount = 0;

} // namespace

ModuleInitializer::ModuleInitializer (ModuleInitFunction&& func)
{
	initializers ().push_back (std::move (func));
}

ModuleTerminator::ModuleTerminator (ModuleInitFunction&& func)
{
	terminators ().push_back (std::move (func));
}

bool enterModule (void* handle)
{
	if (++entryCount == 1)
	{
		moduleHandle = handle;
		return InitModule ();
	}
	return true;
}

bool exitModule ()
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

void* getPlatformModuleHandle ()
{
	return moduleHandle;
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
