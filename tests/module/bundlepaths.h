// Where the build put the bundle under test (VELUNE_BUNDLE_DIR, set by CMake).
#pragma once

#include "pluginmodule.h"

#include <filesystem>
#include <string>

namespace velune {
namespace testing {

inline std::string bundlePath ()
{
	return VELUNE_BUNDLE_DIR;
}

inline std::filesystem::path moduleFile ()
{
	return hostkit::PluginModule::moduleFileOf (bundlePath ());
}

} // namespace testing
} // namespace velune
