// The built bundle as a file: its layout, its exports, and its module entry
// with the editor glue, observed from outside as a host would load it.
#include "bundlepaths.h"
#include "elfsymbols.h"
#include "filesbelow.h"

#include <dlfcn.h>
#include <link.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;


TEST (Bundle, HoldsTheModuleForThisPlatformTheResourcesAndTheModuleInfo)
{
	EXPECT_EQ (fs::path (moduleFile ()),
	           fs::path (bundlePath ()) / "Contents" / kModuleFolder / "Olvana_Velune.so");
	EXPECT_TRUE (fs::is_regular_file (moduleFile ()));
	const fs::path resources = fs::path (bundlePath ()) / "Contents" / "Resources";
	ASSERT_TRUE (fs::is_directory (resources));
	auto files = filesBelow (resources);
	EXPECT_EQ (files.erase ("moduleinfo.json"), 1u) << "the module's description for hosts";
	EXPECT_EQ (files, filesBelow (VELUNE_RESOURCE_SOURCE_DIR))
	    << "the editor's resources and the factory presets (presets/), which its preset list shows";
}

TEST (Bundle, ExportsExactlyTheFactoryAndTheModuleEntryPoints)
{
	std::set<std::string> exported;
	for (const ElfSymbol& symbol : readElfSymbols (moduleFile (), SymbolTable::Dynamic))
		if (symbol.defined && symbol.global)
			exported.insert (symbol.name);
	EXPECT_EQ (exported, (std::set<std::string> {"GetPluginFactory", "ModuleEntry", "ModuleExit"}));
}

// Loads the module file with every symbol resolved at once, as hosts do, and
// finds the editor glue's record in the module's full symbol table (the
// module does not export it).
class LoadedModule : public ::testing::Test
{
protected:
	void SetUp () override
	{
		handle = dlopen (moduleFile ().c_str (), RTLD_NOW | RTLD_LOCAL);
		ASSERT_NE (handle, nullptr) << dlerror ();
		entry = reinterpret_cast<bool (*) (void*)> (dlsym (handle, "ModuleEntry"));
		exit = reinterpret_cast<bool (*) ()> (dlsym (handle, "ModuleExit"));
		ASSERT_TRUE (entry && exit);

		link_map* map = nullptr;
		ASSERT_EQ (dlinfo (handle, RTLD_DI_LINKMAP, &map), 0);
		for (const ElfSymbol& symbol : readElfSymbols (moduleFile (), SymbolTable::Full))
			if (symbol.function && symbol.defined && symbol.name == "veluneEditorResourceFolder")
				resourceFolder = reinterpret_cast<const char* (*) ()> (map->l_addr + symbol.value);
		ASSERT_NE (resourceFolder, nullptr) << "the module's symbol table lacks the editor glue";
	}

	void TearDown () override
	{
		if (handle)
			dlclose (handle);
	}

	void* handle = nullptr;
	bool (*entry) (void*) = nullptr;
	bool (*exit) () = nullptr;
	const char* (*resourceFolder) () = nullptr;
};

TEST_F (LoadedModule, EntryRecordsTheBundlesResourcesFolder)
{
	EXPECT_STREQ (resourceFolder (), "");
	ASSERT_TRUE (entry (handle));
	const fs::path expected = fs::canonical (bundlePath ()) / "Contents" / "Resources";
	EXPECT_EQ (fs::path (resourceFolder ()), expected);
	EXPECT_TRUE (exit ());
}

TEST_F (LoadedModule, EntriesAndExitsAreCountedAndAnExitWithoutEntryFails)
{
	EXPECT_FALSE (exit ());
	EXPECT_TRUE (entry (handle));
	EXPECT_TRUE (entry (handle));
	EXPECT_TRUE (exit ());
	EXPECT_TRUE (exit ());
	EXPECT_FALSE (exit ());
}

} // namespace
} // namespace testing
} // namespace velune
