// A VST 3 bundle loaded as a host loads it: the module file is opened with
// every symbol resolved at once (dlopen on Linux, LoadLibraryW on Windows),
// entered (ModuleEntry; InitDll), and asked for its factory with
// GetPluginFactory. Destroying the object releases the factory, calls the
// module's exit (ModuleExit; ExitDll) and unloads the module, in that order.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace velune {
namespace hostkit {

class PluginModule
{
public:
	/** Loads the bundle at bundlePath (the ".vst3" folder). On failure answers
	    null and sets error to a one-line reason. */
	static std::unique_ptr<PluginModule> load (const std::filesystem::path& bundlePath,
	                                           std::string& error);

	/** The module file inside a bundle: Contents/<machine>-linux/<name>.so or
	    Contents/x86_64-win/<name>.vst3. */
	static std::filesystem::path moduleFileOf (const std::filesystem::path& bundlePath);

	~PluginModule ();
	PluginModule (const PluginModule&) = delete;
	PluginModule& operator= (const PluginModule&) = delete;

	Steinberg::IPluginFactory* factory () const { return pluginFactory; }
	/** The handle from dlopen (as given to ModuleEntry) or LoadLibraryW. */
	void* handle () const { return libraryHandle; }
	/** An exported function of the module; null when it has none of that name. */
	void* findFunction (const char* name) const;
	const std::filesystem::path& moduleFile () const { return file; }

private:
	PluginModule (void* libraryHandle, std::filesystem::path file);

	void* libraryHandle;
	std::filesystem::path file;
	bool entered = false;
	Steinberg::IPtr<Steinberg::IPluginFactory> pluginFactory;
};

} // namespace hostkit
} // namespace velune
