// The built CLAP module (VELUNE_CLAP_FILE, or an installed copy that the environment's
// VELUNE_TEST_CLAP names: the Windows installer's test runs these tests on what it
// installed) and the VST 3 bundle built from the same classes (VELUNE_VST3_BUNDLE_DIR),
// loaded once for all of a program's tests, as hosts load them.
#pragma once

#include "clapinstance.h"
#include "clapmodule.h"
#include "claptesthost.h"

#include "plugininstance.h"
#include "pluginmodule.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace velune {
namespace testing {

/** The window API of the platform's editor. */
#if defined(_WIN32)
constexpr const char* kPlatformWindowApi = clap::kWindowApiWin32;
#else
constexpr const char* kPlatformWindowApi = clap::kWindowApiX11;
#endif

/** The module file under test. */
inline std::filesystem::path clapFile ()
{
	const char* installed = std::getenv ("VELUNE_TEST_CLAP");
	return std::filesystem::u8path (installed && *installed ? installed : VELUNE_CLAP_FILE);
}

class ClapModuleTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite ()
	{
		std::string error;
		module = ClapModule::load (clapFile (), error);
		loadError = error;
	}
	static void TearDownTestSuite () { module.reset (); }
	void SetUp () override { ASSERT_TRUE (module) << loadError; }

	static inline std::unique_ptr<ClapModule> module;
	static inline std::string loadError;
};

/** The VST 3 plug-in of the same build, for comparisons: its processor and controller. */
class Vst3Plugin
{
public:
	Vst3Plugin ()
	{
		std::string error;
		module = hostkit::PluginModule::load (VELUNE_VST3_BUNDLE_DIR, error);
		if (module)
			instance = hostkit::PluginInstance::create (module->factory (), &context, error);
		EXPECT_TRUE (instance) << error;
	}
	~Vst3Plugin ()
	{
		instance.reset ();
		module.reset ();
	}
	hostkit::PluginInstance& operator* () { return *instance; }
	hostkit::PluginInstance* operator-> () { return instance.get (); }

private:
	Steinberg::Vst::HostApplication context;
	std::unique_ptr<hostkit::PluginModule> module;
	std::unique_ptr<hostkit::PluginInstance> instance;
};

} // namespace testing
} // namespace velune
