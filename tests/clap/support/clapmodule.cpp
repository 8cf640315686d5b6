#include "clapmodule.h"

#include "modulelibrary.h"

namespace velune {
namespace testing {

using hostkit::ModuleLibrary::close;
using hostkit::ModuleLibrary::findFunction;
using hostkit::ModuleLibrary::open;

std::unique_ptr<ClapModule> ClapModule::load (const std::filesystem::path& file, std::string& error)
{
	void* library = open (file, error);
	if (!library)
		return nullptr;
	const auto* entry = static_cast<const clap::PluginEntry*> (findFunction (library, "clap_entry"));
	if (!entry || !clap::isCompatible (entry->clapVersion) || !entry->init || !entry->deinit ||
	    !entry->getFactory)
	{
		error = "no clap_entry of a compatible version in " + file.u8string ();
		close (library);
		return nullptr;
	}
	if (!entry->init (file.u8string ().c_str ()))
	{
		error = "clap_entry's init failed";
		close (library);
		return nullptr;
	}
	std::unique_ptr<ClapModule> module (new ClapModule (library, entry));
	module->pluginFactory = module->factoryOf<clap::PluginFactory> (clap::kPluginFactoryId);
	if (!module->pluginFactory)
	{
		error = "no plug-in factory";
		return nullptr;
	}
	return module;
}

ClapModule::ClapModule (void* library, const clap::PluginEntry* entry)
: library (library), pluginEntry (entry)
{
}

ClapModule::~ClapModule ()
{
	pluginEntry->deinit ();
	close (library);
}

const char* ClapModule::pluginId () const
{
	const clap::PluginDescriptor* descriptor = pluginFactory->getPluginDescriptor (pluginFactory, 0);
	return descriptor ? descriptor->id : "";
}

std::vector<std::string> ClapModule::presetLocations () const
{
	std::vector<std::string> locations;
	const auto* factory = factoryOf<clap::PresetDiscoveryFactory> (clap::kPresetDiscoveryFactoryId);
	if (!factory || factory->count (factory) == 0)
		return locations;
	clap::PresetDiscoveryIndexer indexer {
	    clap::kVersion, "Velune test host", "", "", "", &locations,
	    [] (const clap::PresetDiscoveryIndexer*, const clap::PresetDiscoveryFiletype*) { return true; },
	    [] (const clap::PresetDiscoveryIndexer* self, const clap::PresetDiscoveryLocation* location) {
		    static_cast<std::vector<std::string>*> (self->indexerData)->push_back (location->location ? location->location : "");
		    return true;
	    },
	    [] (const clap::PresetDiscoveryIndexer*, const clap::PresetDiscoverySoundpack*) { return false; },
	    [] (const clap::PresetDiscoveryIndexer*, const char*) -> const void* { return nullptr; }};
	const clap::PresetDiscoveryProvider* provider =
	    factory->create (factory, &indexer, factory->getDescriptor (factory, 0)->id);
	if (!provider)
		return locations;
	provider->init (provider);
	provider->destroy (provider);
	return locations;
}

} // namespace testing
} // namespace velune
