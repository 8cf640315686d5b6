// The built Windows bundle as a file: its layout, and its module entry loaded
// as a host loads it (LoadLibraryW, InitDll, ExitDll). Its export and import
// tables are checked on the build machine (check_dll_tables.cmake).
#include "bundlepaths.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;

std::map<fs::path, uintmax_t> filesBelow (const fs::path& folder)
{
	std::map<fs::path, uintmax_t> files;
	for (const auto& entry : fs::recursive_directory_iterator (folder))
		if (entry.is_regular_file ())
			files[fs::relative (entry.path (), folder)] = entry.file_size ();
	return files;
}

TEST (Bundle, HoldsTheModuleForThisPlatformTheResourcesAndTheModuleInfo)
{
	EXPECT_EQ (moduleFile (),
	           fs::path (bundlePath ()) / "Contents" / kModuleFolder / "Olvana_Velune.vst3");
	EXPECT_TRUE (fs::is_regular_file (moduleFile ()));
	const fs::path resources = fs::path (bundlePath ()) / "Contents" / "Resources";
	ASSERT_TRUE (fs::is_directory (resources));
	auto files = filesBelow (resources);
	EXPECT_EQ (files.erase ("moduleinfo.json"), 1u) << "the module's description for hosts";
	EXPECT_EQ (files, filesBelow (VELUNE_RESOURCE_SOURCE_DIR))
	    << "the editor's resources and the factory presets (presets/), which its preset list shows";
}

TEST (Bundle, EntriesAndExitsAreCountedAndAnExitWithoutEntryFails)
{
	HMODULE module = LoadLibraryW (moduleFile ().c_str ());
	ASSERT_NE (module, nullptr) << GetLastError ();
	auto entry = reinterpret_cast<bool (*) ()> (GetProcAddress (module, "InitDll"));
	auto exit = reinterpret_cast<bool (*) ()> (GetProcAddress (module, "ExitDll"));
	ASSERT_TRUE (entry && exit);
	EXPECT_FALSE (exit ());
	EXPECT_TRUE (entry ());
	EXPECT_TRUE (entry ());
	EXPECT_TRUE (exit ());
	EXPECT_TRUE (exit ());
	EXPECT_FALSE (exit ());
	EXPECT_TRUE (FreeLibrary (module));
}

} // namespace
} // namespace testing
} // namespace velune
