// The bundle under test: where the build put it (VELUNE_BUNDLE_DIR, set by
// CMake), or an installed copy that the environment's VELUNE_TEST_BUNDLE names
// (the Windows installer's test runs these tests on what it installed).
#pragma once

#include "pluginmodule.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velune {
namespace testing {

/** The bundle's folder for the module of the architecture the tests are built for. */
#if defined(_WIN64)
constexpr const char* kModuleFolder = "x86_64-win";
#elif defined(__x86_64__)
constexpr const char* kModuleFolder = "x86_64-linux";
#elif defined(__aarch64__)
constexpr const char* kModuleFolder = "aarch64-linux";
#else
#error "no bundle folder for this build target"
#endif

inline std::string bundlePath ()
{
	const char* installed = std::getenv ("VELUNE_TEST_BUNDLE");
	return installed && *installed ? installed : VELUNE_BUNDLE_DIR;
}

inline std::filesystem::path moduleFile ()
{
	return hostkit::PluginModule::moduleFileOf (bundlePath ());
}

} // namespace testing
} // namespace velune
