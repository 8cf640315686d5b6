// A CLAP module loaded as a host loads it: the file opened with every symbol resolved at
// once (dlopen; LoadLibraryW), its exported clap_entry initialised with the file's path,
// its plug-in factory found. Destroying the object calls deinit and unloads the module.
#pragma once

#include "clapabi.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace velune {
namespace testing {

class ClapModule
{
public:
	/** Null with a one-line reason when the file cannot be loaded, has no entry, or its
	    init or plug-in factory fails. */
	static std::unique_ptr<ClapModule> load (const std::filesystem::path& file, std::string& error);
	~ClapModule ();
	ClapModule (const ClapModule&) = delete;
	ClapModule& operator= (const ClapModule&) = delete;

	const clap::PluginEntry& entry () const { return *pluginEntry; }
	const clap::PluginFactory& factory () const { return *pluginFactory; }
	/** The plug-in's id (the factory's first descriptor's). */
	const char* pluginId () const;
	/** The preset locations its preset-discovery provider declares (UTF-8 paths). */
	std::vector<std::string> presetLocations () const;
	template <typename Factory>
	const Factory* factoryOf (const char* id) const
	{
		return static_cast<const Factory*> (pluginEntry->getFactory (id));
	}

private:
	ClapModule (void* library, const clap::PluginEntry* entry);

	void* library;
	const clap::PluginEntry* pluginEntry;
	const clap::PluginFactory* pluginFactory = nullptr;
};

} // namespace testing
} // namespace velune
