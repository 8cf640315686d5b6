// The built bundle as a file: its layout, its exports, and its module entry
// with the editor glue, observed from outside as a host would load it.
#include "bundlepaths.h"
#include "elfsymbols.h"
#include "filesbelow.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "scopedenvironment.h"

#include "pluginterfaces/gui/iplugview.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <dlfcn.h>
#include <unistd.h>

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
	for (const ElfSymbol& symbol : readElfSymbols (moduleFile ()))
		if (symbol.defined && symbol.global)
			exported.insert (symbol.name);
	EXPECT_EQ (exported, (std::set<std::string> {"GetPluginFactory", "ModuleEntry", "ModuleExit"}));
}

// The module entry points the editor at the bundle's resources, as a host finds
// them: an editor of the bundle's controller reads its description from there
// and opens at the description's template size (the per-user size setting
// pointed at a folder without settings).
TEST (Bundle, EditorReadsItsDescriptionFromTheBundlesResources)
{
	const fs::path noSettings = fs::temp_directory_path () / ("velune-test-no-settings-" + std::to_string (getpid ()));
	ScopedEnvironment configHome {"XDG_CONFIG_HOME", noSettings.string ()};
	std::string error;
	auto module = hostkit::PluginModule::load (bundlePath (), error);
	ASSERT_TRUE (module) << error;
	Steinberg::Vst::HostApplication host;  // outlives the instance
	auto instance = hostkit::PluginInstance::create (module->factory (), &host, error);
	ASSERT_TRUE (instance) << error;
	Steinberg::IPtr<Steinberg::IPlugView> view =
	    Steinberg::owned (instance->controller ()->createView (Steinberg::Vst::ViewType::kEditor));
	ASSERT_TRUE (view);
	Steinberg::ViewRect size;
	ASSERT_EQ (view->getSize (&size), Steinberg::kResultOk);
	EXPECT_EQ (size.getWidth (), 640);
	EXPECT_EQ (size.getHeight (), 492);
}

// Loads the module file with every symbol resolved at once, as hosts do.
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
	}

	void TearDown () override
	{
		if (handle)
			dlclose (handle);
	}

	void* handle = nullptr;
	bool (*entry) (void*) = nullptr;
	bool (*exit) () = nullptr;
};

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
