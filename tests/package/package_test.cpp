// The Debian package as CPack makes it from this build: its name and control fields, its
// The Debian package as CPack makes it from this build: its name and control fields, its
// files, lintian's verdict, and what is in it used from the unpacked package: the bundles
// loaded as hosts load them, the tools run from /usr/bin, their manual pages, the editor
// drawn through the links to Debian's fonts. The package is unpacked with dpkg-deb into a
// temporary folder; nothing is installed into the machine.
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

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

/** The fonts among the bundles' resources, which the package links to fonts-dejavu-core's
    files, and their licence, which its copyright file carries instead. */
const char* const kFonts[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
constexpr const char* kFontLicense = "DejaVuFonts-LICENSE.txt";
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";

std::string contentOf (const fs::path& file)
{
	std::ifstream stream (file, std::ios::binary);
	return {std::istreambuf_iterator<char> (stream), {}};
}

/** The files below `folder`, by path relative to it: a regular file's contents, a symbolic
    link as "-> " and its target. */
std::map<std::string, std::string> entriesBelow (const fs::path& folder)
{
	std::map<std::string, std::string> entries;
	for (const auto& entry : fs::recursive_directory_iterator (folder))
	{
		const std::string name = fs::relative (entry.path (), folder).string ();
		if (entry.is_symlink ())
			entries[name] = "-> " + fs::read_symlink (entry.path ()).string ();
		else if (entry.is_regular_file ())
			entries[name] = contentOf (entry.path ());
	}
	return entries;
}

bool isFontOrItsLicense (const fs::path& file)
{
	const std::string name = file.filename ().string ();
	return name == kFontLicense || std::find (std::begin (kFonts), std::end (kFonts), name) != std::end (kFonts);
}

/** Runs one of this build's programs, through the emulator in a cross-build. */
RunResult runBuilt (const std::string& program, std::vector<std::string> arguments, const std::string& environment)
{
	if (std::string (VELUNE_EMULATOR).empty ())
		return runProgram (program, arguments, environment);
	arguments.insert (arguments.begin (), program);
	return runProgram (VELUNE_EMULATOR, arguments, environment);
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
		if (made != 0)
			return;
		runProgram ("dpkg-deb", {"-x", package.string (), root ().string ()});
		unpacked = entriesBelow (root ());
		// The system's fonts in the unpacked root, as fonts-dejavu-core, a dependency,
		// puts them there.
		fs::create_directories (root () / "usr" / "share");
		fs::create_directory_symlink ("/usr/share/fonts", root () / "usr" / "share" / "fonts");
	}
	static void TearDownTestSuite () { fs::remove_all (folder); }

	static std::string field (const std::string& name)
	{
		auto [code, value] = runProgram ("dpkg-deb", {"-f", package.string (), name});
		while (!value.empty () && value.back () == '\n')
			value.pop_back ();
		return code == 0 ? value : "";
	}

	static fs::path root () { return folder / "root"; }
	/** A folder of the test's own, made fresh. */
	static fs::path freshFolder (const std::string& name)
	{
		fs::remove_all (folder / name);
		fs::create_directories (folder / name);
		return folder / name;
	}

	static inline fs::path folder;
	static inline fs::path package;
	static inline std::string makeLog;
	/** The unpacked package's files (entriesBelow), before the test adds the system's fonts. */
	static inline std::map<std::string, std::string> unpacked;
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
	                            "libxkbcommon0", "libxkbcommon-x11-0", "libsndfile1", "fonts-dejavu-core"})
		EXPECT_NE (depends.find (library), std::string::npos) << library << " in " << depends;
}

TEST_F (DebianPackage, HoldsTheBundlesThePresetsTheToolsAndTheirDocumentation)
{
	ASSERT_FALSE (unpacked.empty ()) << makeLog;
	std::map<std::string, std::string> expected;
	// The bundles' files as the build made them, but the fonts: links to the system's.
	const auto addBundle = [&expected] (const fs::path& built, const std::string& packaged,
	                                    const std::string& resources, const std::string& systemFonts) {
		for (const auto& [name, content] : entriesBelow (built))
			if (fs::path (name).extension () != ".so" && fs::path (name).extension () != ".clap" &&
			    !isFontOrItsLicense (name))
				expected[packaged + name] = content;
		for (const char* font : kFonts)
			expected[packaged + resources + font] = "-> " + systemFonts + font;
	};
	addBundle (VELUNE_BUNDLE_DIR, "usr/lib/vst3/Olvana_Velune.vst3/", "Contents/Resources/",
	           "../../../../../share/fonts/truetype/dejavu/");
	addBundle (VELUNE_LV2_BUNDLE_DIR, "usr/lib/lv2/olvana-velune.lv2/", "Resources/",
	           "../../../../share/fonts/truetype/dejavu/");
	addBundle (fs::path (VELUNE_CLAP_FILE).parent_path (), "usr/lib/clap/Olvana_Velune/", "Resources/",
	           "../../../../share/fonts/truetype/dejavu/");
	for (const auto& [name, content] : entriesBelow (VELUNE_PRESET_DIR))
		expected["usr/share/vst3/presets/Olvana Soft/Olvana Velune/" + name] = content;
	for (const char* page : {"velune-render.1.gz", "velune-snapshot.1.gz"})
		expected[std::string ("usr/share/man/man1/") + page] = contentOf (fs::path (VELUNE_MANPAGE_DIR) / page);
	expected["usr/share/doc/olvana-velune/copyright"] = contentOf (fs::path (VELUNE_DEBIAN_DIR) / "copyright");
	expected["usr/share/doc/olvana-velune/changelog.gz"] = contentOf (VELUNE_CHANGELOG);

	auto files = unpacked;
	// stripped: not the build's bytes
	const std::string vst3Module =
	    "usr/lib/vst3/Olvana_Velune.vst3/Contents/" + std::string (kModuleFolder) + "/Olvana_Velune.so";
	for (const std::string& program :
	     {vst3Module, std::string ("usr/lib/lv2/olvana-velune.lv2/olvana-velune.so"),
	      std::string ("usr/lib/lv2/olvana-velune.lv2/olvana-velune-ui.so"),
	      std::string ("usr/lib/clap/Olvana_Velune/Olvana_Velune.clap"), std::string ("usr/bin/velune-render"),
	      std::string ("usr/bin/velune-snapshot")})
	{
		ASSERT_EQ (files.count (program), 1u) << program;
		files.erase (program);
	}
	for (const auto& [name, content] : expected)
	{
		ASSERT_EQ (files.count (name), 1u) << name;
		EXPECT_TRUE (files[name] == content) << name << (content.rfind ("-> ", 0) == 0 ? " " + files[name] : "");
	}
	for (const auto& [name, content] : files)
		EXPECT_EQ (expected.count (name), 1u) << name << " is in the package";
}

TEST_F (DebianPackage, TheFontLinksLeadToFontsDejavuCoresCopiesOfTheBundlesFonts)
{
	for (const char* bundle :
	     {"usr/lib/vst3/Olvana_Velune.vst3/Contents/Resources", "usr/lib/lv2/olvana-velune.lv2/Resources",
	      "usr/lib/clap/Olvana_Velune/Resources"})
		for (const char* font : kFonts)
		{
			const fs::path link = fs::path ("/") / bundle / font;
			const fs::path target = (link.parent_path () / fs::read_symlink (root () / bundle / font)).lexically_normal ();
			EXPECT_EQ (target, fs::path (kSystemFonts) / font);
			EXPECT_TRUE (contentOf (target) == contentOf (fs::path (VELUNE_RESOURCE_DIR) / font))
			    << target << " differs from the bundle's font";
		}
}

TEST_F (DebianPackage, LintianFindsNoErrorAndNoWarning)
{
	ASSERT_TRUE (fs::is_regular_file (package)) << makeLog;
	ASSERT_FALSE (std::string (LINTIAN).empty ()) << "lintian is not installed: scripts/setup.sh --tests installs it";
	const auto [code, report] = runProgram (LINTIAN, {"--fail-on", "error,warning", package.string ()});
	EXPECT_EQ (code, 0) << report;
	for (const char* level : {"E: ", "W: "})
		EXPECT_EQ (report.find (level), std::string::npos) << report;
}

TEST_F (DebianPackage, TheChangelogNamesThisVersion)
{
	const auto [code, changelog] =
	    runProgram ("gzip", {"-dc", (root () / "usr/share/doc/olvana-velune/changelog.gz").string ()});
	ASSERT_EQ (code, 0) << changelog;
	EXPECT_EQ (changelog.rfind ("olvana-velune (" + std::string (VELUNE_VERSION) + ") ", 0), 0u) << changelog;
}

TEST_F (DebianPackage, TheToolsRunFromBinWithTheBundleAndThePresetsBesideThem)
{
	const fs::path out = freshFolder ("tools");
	const std::string environment = "HOME='" + (out / "home").string () + "'";
	// The built-in test sound through a factory preset named as the editor lists it.
	const auto installed = runBuilt ((root () / "usr/bin/velune-render").string (),
	                                 {"--preset", "Vocal Swell", (out / "installed.wav").string ()}, environment);
	ASSERT_EQ (installed.exitCode, 0) << installed.output;
	const auto built = runBuilt (VELUNE_RENDER, {"--preset", "Vocal Swell", (out / "built.wav").string ()}, environment);
	ASSERT_EQ (built.exitCode, 0) << built.output;
	EXPECT_TRUE (contentOf (out / "installed.wav") == contentOf (out / "built.wav"));

	// The editor drawn from the installed bundle's resources, its fonts through the links.
	const auto drawn = runBuilt ((root () / "usr/bin/velune-snapshot").string (), {(out / "installed.png").string ()},
	                             environment);
	ASSERT_EQ (drawn.exitCode, 0) << drawn.output;
	const auto reference = runBuilt (VELUNE_SNAPSHOT, {(out / "built.png").string ()}, environment);
	ASSERT_EQ (reference.exitCode, 0) << reference.output;
	EXPECT_TRUE (contentOf (out / "installed.png") == contentOf (out / "built.png"))
	    << "the installed editor draws otherwise than the built one";
	const auto lv2Drawn = runBuilt (VELUNE_SNAPSHOT,
	                                {"--resources", (root () / "usr/lib/lv2/olvana-velune.lv2/Resources").string (),
	                                 (out / "lv2.png").string ()},
	                                environment);
	ASSERT_EQ (lv2Drawn.exitCode, 0) << lv2Drawn.output;
	EXPECT_TRUE (contentOf (out / "lv2.png") == contentOf (out / "built.png"));
}

TEST_F (DebianPackage, ManOpensTheToolsPagesWithTheOptionsOfTheirHelp)
{
	for (const std::string tool : {"velune-render", "velune-snapshot"})
	{
		SCOPED_TRACE (tool);
		const auto [code, text] = runProgram ("man", {tool}, "MANPATH='" + (root () / "usr/share/man").string () +
		                                                         "' MANWIDTH=80 LANG=C.UTF-8");
		ASSERT_EQ (code, 0) << text;
		// the words as the page shows them, without the spaces that justify its lines
		std::istringstream words (text);
		std::string page;
		for (std::string word; words >> word;)
			page += word + " ";
		EXPECT_NE (page.find ("NAME " + tool + " - "), std::string::npos) << text;
		// every option that --help lists: "  --name ..." at the start of a line
		const auto help = runBuilt ((root () / "usr/bin" / tool).string (), {"--help"}, "");
		ASSERT_EQ (help.exitCode, 0) << help.output;
		std::istringstream lines (help.output);
		int options = 0;
		for (std::string line; std::getline (lines, line);)
			if (line.rfind ("  -", 0) == 0)
			{
				const std::string option = line.substr (2, line.find (' ', 2) - 2);
				EXPECT_NE (page.find (option), std::string::npos) << option << " is not in the manual page";
				++options;
			}
		EXPECT_GT (options, 8);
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
	const fs::path clapFolder = root () / "usr/lib/clap/Olvana_Velune";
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
