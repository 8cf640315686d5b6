// A VST 3 bundle loaded as a host loads it: the module file is opened with
// dlopen (every symbol resolved at once), entered with ModuleEntry, and asked
// for its factory with GetPluginFactory. Destroying the object releases the
// factory, calls ModuleExit and unloads the module, in that order.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <memory>
#include <string>

namespace velune {
namespace hostkit {

class PluginModule
{
public:
	/** Loads the bundle at bundlePath (the ".vst3" folder). On failure answers
	    null and sets error to a one-line reason. */
	static std::unique_ptr<PluginModule> load (const std::string& bundlePath, std::string& error);

	/** The module file inside a bundle: Contents/<machine>-linux/<name>.so. */
	static std::string moduleFileOf (const std::string& bundlePath);

	~PluginModule ();
	PluginModule (const PluginModule&) = delete;
	PluginModule& operator= (const PluginModule&) = delete;

	Steinberg::IPluginFactory* factory () const { return pluginFactory; }
	/** The handle from dlopen, as given to ModuleEntry. */
	void* handle () const { return libraryHandle; }
	const std::string& moduleFile () const { return file; }

private:
	PluginModule (void* libraryHandle, std::string file);

	void* libraryHandle;
	std::string file;
	bool entered = false;
	Steinberg::IPtr<Steinberg::IPluginFactory> pluginFactory;
};

} // namespace hostkit
} // namespace velune
