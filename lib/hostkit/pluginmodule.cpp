#include "pluginmodule.h"

#include <dlfcn.h>
#include <sys/utsname.h>

#include <filesystem>

namespace velune {
namespace hostkit {

using namespace Steinberg;

namespace {

using ModuleEntryFunc = bool (*) (void*);
using ModuleExitFunc = bool (*) ();

std::string machineName ()
{
	utsname names {};
	return uname (&names) == 0 ? names.machine : "x86_64";
}

template <typename Func>
Func findFunction (void* handle, const char* name)
{
	return reinterpret_cast<Func> (dlsym (handle, name));
}

} // namespace

std::string PluginModule::moduleFileOf (const std::string& bundlePath)
{
	const std::filesystem::path bundle (bundlePath);
	const std::string name = (bundle.has_filename () ? bundle : bundle.parent_path ()).stem ().string ();
	return (bundle / "Contents" / (machineName () + "-linux") / (name + ".so")).string ();
}

PluginModule::PluginModule (void* libraryHandle, std::string file)
: libraryHandle (libraryHandle), file (std::move (file))
{
}

std::unique_ptr<PluginModule> PluginModule::load (const std::string& bundlePath, std::string& error)
{
	std::error_code ignored;
	if (!std::filesystem::is_directory (bundlePath, ignored))
	{
		error = "no VST 3 bundle at '" + bundlePath + "'";
		return nullptr;
	}
	const std::string file = moduleFileOf (bundlePath);
	if (!std::filesystem::is_regular_file (file, ignored))
	{
		error = "the bundle has no module file '" + file + "'";
		return nullptr;
	}
	void* handle = dlopen (file.c_str (), RTLD_NOW | RTLD_LOCAL);
	if (!handle)
	{
		const char* reason = dlerror ();
		error = "cannot load '" + file + "': " + (reason ? reason : "unknown reason");
		return nullptr;
	}
	std::unique_ptr<PluginModule> module (new PluginModule (handle, file));

	auto entry = findFunction<ModuleEntryFunc> (handle, "ModuleEntry");
	auto getFactory = findFunction<GetFactoryProc> (handle, "GetPluginFactory");
	if (!entry || !getFactory || !findFunction<ModuleExitFunc> (handle, "ModuleExit"))
	{
		error = "'" + file + "' lacks the VST 3 module entry points";
		return nullptr;
	}
	if (!entry (handle))
	{
		error = "the module entry of '" + file + "' failed";
		return nullptr;
	}
	module->entered = true;
	// GetPluginFactory hands over a reference of its own.
	module->pluginFactory = owned (getFactory ());
	if (!module->pluginFactory)
	{
		error = "'" + file + "' gave no plug-in factory";
		return nullptr;
	}
	return module;
}

PluginModule::~PluginModule ()
{
	pluginFactory = nullptr;
	if (entered)
		findFunction<ModuleExitFunc> (libraryHandle, "ModuleExit") ();
	dlclose (libraryHandle);
}

} // namespace hostkit
} // namespace velune
