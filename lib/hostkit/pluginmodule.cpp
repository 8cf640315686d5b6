#include "pluginmodule.h"

#include "modulelibrary.h"

namespace velune {
namespace hostkit {

using namespace Steinberg;

namespace {

std::string quoted (const std::filesystem::path& path)
{
	return "'" + path.u8string () + "'";
}

} // namespace

std::filesystem::path PluginModule::moduleFileOf (const std::filesystem::path& bundlePath)
{
	const std::filesystem::path bundle =
	    bundlePath.has_filename () ? bundlePath : bundlePath.parent_path ();
	std::filesystem::path name = bundle.stem ();
	name += ModuleLibrary::fileSuffix ();
	return bundlePath / "Contents" / ModuleLibrary::platformFolder () / name;
}

PluginModule::PluginModule (void* libraryHandle, std::filesystem::path file)
: libraryHandle (libraryHandle), file (std::move (file))
{
}

std::unique_ptr<PluginModule> PluginModule::load (const std::filesystem::path& bundlePath,
                                                  std::string& error)
{
	std::error_code ignored;
	if (!std::filesystem::is_directory (bundlePath, ignored))
	{
		error = "no VST 3 bundle at " + quoted (bundlePath);
		return nullptr;
	}
	if (!std::filesystem::is_directory (bundlePath / "Contents", ignored))
	{
		error = quoted (bundlePath) + " is no VST 3 bundle (it has no Contents folder): give the .vst3 bundle itself";
		return nullptr;
	}
	const std::filesystem::path file = moduleFileOf (bundlePath);
	if (!std::filesystem::is_regular_file (file, ignored))
	{
		error = "the bundle has no module file " + quoted (file);
		return nullptr;
	}
	std::string reason;
	void* handle = ModuleLibrary::open (file, reason);
	if (!handle)
	{
		error = "cannot load " + quoted (file) + ": " + reason;
		return nullptr;
	}
	std::unique_ptr<PluginModule> module (new PluginModule (handle, file));

	auto getFactory = reinterpret_cast<GetFactoryProc> (module->findFunction ("GetPluginFactory"));
	if (!getFactory || !ModuleLibrary::hasEntryPoints (handle))
	{
		error = quoted (file) + " lacks the VST 3 module entry points";
		return nullptr;
	}
	if (!ModuleLibrary::enter (handle))
	{
		error = "the module entry of " + quoted (file) + " failed";
		return nullptr;
	}
	module->entered = true;
	// GetPluginFactory hands over a reference of its own.
	module->pluginFactory = owned (getFactory ());
	if (!module->pluginFactory)
	{
		error = quoted (file) + " gave no plug-in factory";
		return nullptr;
	}
	return module;
}

void* PluginModule::findFunction (const char* name) const
{
	return ModuleLibrary::findFunction (libraryHandle, name);
}

PluginModule::~PluginModule ()
{
	pluginFactory = nullptr;
	if (entered)
		ModuleLibrary::exit (libraryHandle);
	ModuleLibrary::close (libraryHandle);
}

} // namespace hostkit
} // namespace velune
