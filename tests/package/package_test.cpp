// The Debian package as CPack makes it from this build: its name and control fields, its
// files, and the bundle in it loaded from the unpacked package as a host loads it. The
// package is unpacked with dpkg-deb into a temporary folder; nothing is installed.
#include "clapinstance.h"
#include "clapmodule.h"
#include "claptesthost.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "processbuffers.h"
#include "runprogram.h"

#include "pluginterfaces/gui/iplugview.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;
using namespace Steinberg;
using namespace Steinberg::Vst;

/** Debian's name of the architecture the tests (and the package) are built for, and the
    VST 3 bundle's folder for its module. */
#if defined(__x86_64__)
constexpr const char* kDebianArchitecture = "amd64";
constexpr const char* kModuleFolder = "x86_64-linux";
#elif defined(__aarch64__)
constexpr const char* kDebianArchitecture = "arm64";
constexpr const char* kModuleFolder = "aarch64-linux";
#else
#error "no Debian architecture for this build target"
#endif

/** The regular files below `folder`, by path relative to it, with their contents. */
std::map<std::string, std::string> filesBelow (const fs::path& folder)
{
	std::map<std::string, std::string> files;
	for (const auto& entry : fs::recursive_directory_iterator (folder))
		if (entry.is_regular_file ())
		{
			std::ifstream file (entry.path (), std::ios::binary);
			files[fs::relative (entry.path (), folder).string ()] = {std::istreambuf_iterator<char> (file), {}};
		}
	return files;
}

class DebianPackage : public ::testing::Test
{
protected:
	static void SetUpTestSuite ()
	{
		folder = fs::temp_directory_path () / ("velune-package-" + std::to_string (getpid ()));
		fs::remove_all (folder);
		const auto [made, log] = runProgram (CPACK_COMMAND, {"-G", "DEB", "-B", folder.string (), "--config",
		                                                     std::string (VELUNE_BUILD_DIR) + "/CPackConfig.cmake"});
		makeLog = log;
		package = folder / ("olvana-velune_" + std::string (VELUNE_VERSION) + "_" + kDebianArchitecture + ".deb");
		if (made == 0)
			runProgram ("dpkg-deb", {"-x", package.string (), (folder / "root").string ()});
	}
	static void TearDownTestSuite () { fs::remove_all (folder); }

	static std::string field (const std::string& name)
	{
		auto [code, value] = runProgram ("dpkg-deb", {"-f", package.string (), name});
		while (!value.empty () && value.back () == '\n')
			value.pop_back ();
		return code == 0 ? value : "";
	}

	static inline fs::path folder;
	static inline fs::path package;
	static inline std::string makeLog;
};

TEST_F (DebianPackage, IsNamedAndDescribedForDebianWithTheLibrariesItNeeds)
{
	ASSERT_TRUE (fs::is_regular_file (package)) << makeLog;
	EXPECT_EQ (field ("Package"), "olvana-velune");
	EXPECT_EQ (field ("Version"), VELUNE_VERSION);
	EXPECT_EQ (field ("Architecture"), kDebianArchitecture);
	EXPECT_EQ (field ("Section"), "sound");
	EXPECT_NE (field ("Maintainer").find ("Olvana Soft <"), std::string::npos);
	EXPECT_NE (field ("Description").find ("reverse-reverb"), std::string::npos);
	// found by dpkg-shlibdeps in the module's dynamic section
	const std::string depends = field ("Depends");
	for (const char* library : {"libc6", "libstdc++6", "libcairo2", "libxcb1", "libfreetype6", "libpugixml1v5",
	                            "libxkbcommon0", "libxkbcommon-x11-0"})
		EXPECT_NE (depends.find (library), std::string::npos) << library << " in " << depends;
}

TEST_F (DebianPackage, HoldsTheBundlesAndThePresetsWhereTheSystemKeepsThem)
{
	ASSERT_TRUE (fs::is_directory (folder / "root")) << makeLog;
	std::map<std::string, std::string> expected;
	const std::string bundle = "usr/lib/vst3/Olvana_Velune.vst3/Contents/";
	for (const auto& [name, contents] : filesBelow (fs::path (VELUNE_BUNDLE_DIR) / "Contents" / "Resources"))
		expected[bundle + "Resources/" + name] = contents;
	for (const auto& [name, contents] : filesBelow (VELUNE_PRESET_DIR))
		expected["usr/share/vst3/presets/Olvana Soft/Olvana Velune/" + name] = contents;
	const std::string lv2Bundle = "usr/lib/lv2/olvana-velune.lv2/";
	for (const auto& [name, contents] : filesBelow (VELUNE_LV2_BUNDLE_DIR))
		if (fs::path (name).extension () != ".so")
			expected[lv2Bundle + name] = contents;
	for (const auto& [name, contents] : filesBelow (fs::path (VELUNE_CLAP_FILE).parent_path () / "Resources"))
		expected["usr/lib/clap/Olvana_Velune/Resources/" + name] = contents;
	auto files = filesBelow (folder / "root");
	// stripped: not the build's bytes
	for (const std::string module : {bundle + kModuleFolder + "/Olvana_Velune.so", lv2Bundle + "olvana-velune.so",
	                                 lv2Bundle + "olvana-velune-ui.so", std::string ("usr/lib/clap/Olvana_Velune/Olvana_Velune.clap")})
	{
		ASSERT_EQ (files.count (module), 1u) << module;
		files.erase (module);
	}
	EXPECT_EQ (files.size (), expected.size ());
	for (const auto& [name, contents] : expected)
	{
		ASSERT_EQ (files.count (name), 1u) << name;
		EXPECT_TRUE (files[name] == contents) << name;
	}
}

TEST_F (DebianPackage, TheUnpackedBundleLoadsAsAHostLoadsIt)
{
	const fs::path bundle = folder / "root" / "usr" / "lib" / "vst3" / "Olvana_Velune.vst3";
	std::string error;
	auto module = hostkit::PluginModule::load (bundle.string (), error);
	ASSERT_TRUE (module) << error << "\n" << makeLog;
	HostApplication host;
	auto instance = hostkit::PluginInstance::create (module->factory (), &host, error);
	ASSERT_TRUE (instance) << error;
	ProcessSetup setup {kRealtime, kSample32, 256, 48000.};
	ASSERT_EQ (instance->setupStereo (setup), kResultOk);
	ASSERT_EQ (instance->activate (), kResultOk);
	hostkit::StereoProcessBuffers<float> buffers (256);
	double energy = 0.0;
	for (int block = 0; block < 20; ++block)
	{
		buffers.input (0)[0] = buffers.input (1)[0] = 0.5f;
		ASSERT_EQ (instance->processor ()->process (buffers.prepare (256)), kResultOk);
		for (int n = 0; n < 256; ++n)
			energy += buffers.output (0)[n] * buffers.output (0)[n];
	}
	EXPECT_TRUE (std::isfinite (energy) && energy > 0.0);

	// The editor finds its description in the unpacked bundle's resources.
	IPtr<IPlugView> editor = owned (instance->controller ()->createView (ViewType::kEditor));
	ASSERT_TRUE (editor);
	ViewRect size;
	ASSERT_EQ (editor->getSize (&size), kResultTrue);
	EXPECT_GT (size.getWidth (), 100);
	EXPECT_GT (size.getHeight (), 100);
}

TEST_F (DebianPackage, TheUnpackedClapModuleLoadsWithItsResourcesBesideIt)
{
	const fs::path clapFolder = folder / "root" / "usr" / "lib" / "clap" / "Olvana_Velune";
	std::string error;
	auto module = ClapModule::load (clapFolder / "Olvana_Velune.clap", error);
	ASSERT_TRUE (module) << error << "\n" << makeLog;
	ClapTestHost host;
	{
		ClapInstance instance (*module, host);
		ASSERT_TRUE (instance.isReady ());
		ASSERT_TRUE (instance.activate (48000.0, 256));
		ASSERT_TRUE (instance.startProcessing ());
		ClapBuffers<float> buffers (256);
		InputEventList none;
		OutputEventList sent;
		EXPECT_EQ (instance.process (buffers, 256, none, sent), clap::kProcessContinue);
	}
	const std::vector<std::string> locations = module->presetLocations ();
	ASSERT_EQ (locations.size (), 1u);
	EXPECT_TRUE (fs::equivalent (fs::u8path (locations[0]), clapFolder / "Resources" / "presets"));
}

TEST_F (DebianPackage, LilvFindsTheUnpackedLv2Bundle)
{
	if (std::string (LV2INFO).empty ())
		GTEST_SKIP () << "lv2info (lilv-utils) is not installed";
	const auto [code, info] = runProgram (LV2INFO, {"urn:olvana-soft:olvana-velune"},
	                                      "LV2_PATH='" + (folder / "root" / "usr" / "lib" / "lv2").string () + "'");
	ASSERT_EQ (code, 0) << info << makeLog;
	EXPECT_NE (info.find ("Olvana Velune"), std::string::npos) << info;
	EXPECT_NE (info.find ("olvana-velune.so"), std::string::npos) << info;
}

} // namespace
} // namespace testing
} // namespace velune
