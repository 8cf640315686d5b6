// `cmake --install <build> --component clap` for the user who installs: the plug-in's folder,
// the module with its resources, in ~/.clap (or the configured folder), replacing an
// earlier copy whole; the installed module loads and finds its resources beside it.
#include "clapinstance.h"
#include "clapmodule.h"
#include "claptesthost.h"
#include "filesbelow.h"
#include "runprogram.h"
#include "tempfolder.h"

#include <fstream>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;

using ClapInstall = TempFolderTest;

TEST_F (ClapInstall, TheInstallStepPutsTheModuleAndItsResourcesTogether)
{
	// DESTDIR puts the configured folder, or ~/.clap of the user who installs (here a home
	// of the test's), under the test's own folder.
	const fs::path home = folder / "home";
	const std::string configured = VELUNE_CLAP_INSTALL_DIR;
	const fs::path target =
	    fs::path (folder.string () + (configured.empty () ? home.string () + "/.clap" : configured)) / "Olvana_Velune";
	const fs::path stale = target / "Resources" / "presets" / "Removed Preset.vstpreset";
	fs::create_directories (stale.parent_path ());
	std::ofstream (stale) << "from an earlier version";

	const RunResult installed = runProgram (CMAKE_COMMAND, {"--install", VELUNE_BUILD_DIR, "--component", "clap"},
	                                        "DESTDIR='" + folder.string () + "' HOME='" + home.string () + "'");
	ASSERT_EQ (installed.exitCode, 0) << installed.output;
	ASSERT_TRUE (fs::is_regular_file (target / "Olvana_Velune.clap"));
	EXPECT_EQ (fs::file_size (target / "Olvana_Velune.clap"), fs::file_size (VELUNE_CLAP_FILE));
	EXPECT_FALSE (fs::exists (stale)) << "the earlier copy is replaced whole";
	EXPECT_EQ (filesBelow (target), filesBelow (fs::path (VELUNE_CLAP_FILE).parent_path ()))
	    << "the module, the editor's files and the factory presets, as in the build";
	EXPECT_TRUE (fs::is_regular_file (target / "Resources" / "plug.uidesc"));
	EXPECT_TRUE (fs::is_regular_file (target / "Resources" / "presets" / "Vocal Swell.vstpreset"));

	std::string error;
	auto module = ClapModule::load (target / "Olvana_Velune.clap", error);
	ASSERT_TRUE (module) << error;
	ClapTestHost host;
	ClapInstance instance (*module, host);
	EXPECT_TRUE (instance.isReady ());
	const std::vector<std::string> locations = module->presetLocations ();
	ASSERT_EQ (locations.size (), 1u);
	EXPECT_TRUE (fs::equivalent (fs::u8path (locations[0]), target / "Resources" / "presets")) << locations[0];
}

} // namespace
} // namespace testing
} // namespace velune
