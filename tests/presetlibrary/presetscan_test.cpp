// Listing presets: the groups and their order, what is left out, folders that cannot be
// read, and the folders of each system.
#include "presetbytes.h"
#include "presetlibrary.h"
#include "tempfolder.h"
#ifndef _WIN32
#include "scopedenvironment.h"
#endif

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;
using presets::PresetEntry;
using presets::PresetGroup;

class PresetScan : public TempFolderTest
{
protected:
	void SetUp () override
	{
		TempFolderTest::SetUp ();
		for (const char* name : {"factory", "user", "system", "more"})
			fs::create_directory (folder / name);
	}

	/** Copies a factory preset to `to` (UTF-8, below the test's folder). */
	void copyPreset (const char* factoryName, const std::string& to) const
	{
		fs::copy_file (factoryPresetFile (factoryName), folder / fs::u8path (to));
	}

	static std::vector<std::string> described (const std::vector<PresetEntry>& entries)
	{
		std::vector<std::string> lines;
		for (const PresetEntry& entry : entries)
			lines.push_back ((entry.group == PresetGroup::factory ? "factory " : "user ") + entry.name + " in " +
			                 entry.path.parent_path ().filename ().u8string ());
		return lines;
	}
};

TEST_F (PresetScan, ListsTheFactoryGroupFirstEachByNameWithoutRegardToCase)
{
	copyPreset ("Vocal Swell", "factory/beta.vstpreset");
	copyPreset ("Dark Swell", "factory/Alpha.vstpreset");
	copyPreset ("Wet Only", "factory/gamma.vstpreset");
	copyPreset ("Vocal Swell", "user/zeta.vstpreset");
	copyPreset ("Short Suck", "user/Alpha.vstpreset");           // the factory's name, other values
	copyPreset ("Vocal Swell", "user/beta.vstpreset");           // an installed copy of a factory preset
	copyPreset ("Wet Only", "user/Gamma.vstpreset");             // the same values under another name
	copyPreset ("Snare Pre-Echo", "user/UPPER.VSTPRESET");
	copyPreset ("Tight Rhythm", "user/\xc3\x84rger.vstpreset");  // not an ASCII letter: after them
	copyPreset ("Long Pad Bloom", "system/Alpha.vstpreset");
	copyPreset ("Long Pad Bloom", "more/alpha.vstpreset");
	copyPreset ("Vocal Swell", "system/.vstpreset");
	copyPreset ("Vocal Swell", "user/notes.txt");
	fs::create_directories (folder / "user" / "subfolder");
	copyPreset ("Vocal Swell", "user/subfolder/deeper.vstpreset");
	writeBytes (folder / "user" / "junk.vstpreset", "not a preset");

	const presets::PresetList list = presets::scanPresets ({{folder / "factory", PresetGroup::factory},
	                                                        {folder / "user", PresetGroup::user},
	                                                        {folder / "missing", PresetGroup::user},
	                                                        {folder / "system", PresetGroup::user},
	                                                        {folder / "more", PresetGroup::user}});
	EXPECT_EQ (described (list.entries), (std::vector<std::string> {
	                                         "factory Alpha in factory",
	                                         "factory beta in factory",
	                                         "factory gamma in factory",
	                                         "user Alpha in user",
	                                         "user Alpha in system",
	                                         "user alpha in more",
	                                         "user Gamma in user",
	                                         "user UPPER in user",
	                                         "user zeta in user",
	                                         "user \xc3\x84rger in user",
	                                     }));
	EXPECT_TRUE (list.messages.empty ()) << "a missing folder is no news";
	ASSERT_FALSE (list.entries.empty ());
	EXPECT_EQ (list.entries[0].path, folder / "factory" / "Alpha.vstpreset");
}

/** A folder with one preset, the folder `unreadable`, and a folder with another preset. */
void expectTheOthersListedAndOneMessage (const fs::path& folder, const fs::path& unreadable)
{
	const presets::PresetList list = presets::scanPresets ({{folder / "factory", PresetGroup::factory},
	                                                        {unreadable, PresetGroup::user},
	                                                        {folder / "user", PresetGroup::user}});
	ASSERT_EQ (list.entries.size (), 2u);
	EXPECT_EQ (list.entries[0].name, "Factory One");
	EXPECT_EQ (list.entries[1].name, "User One");
	ASSERT_EQ (list.messages.size (), 1u);
	EXPECT_NE (list.messages[0].find (unreadable.filename ().u8string ()), std::string::npos) << list.messages[0];
	EXPECT_EQ (list.messages[0].find ('\n'), std::string::npos) << list.messages[0];
}

TEST_F (PresetScan, AFolderPathThatIsAFileGivesAMessageAndTheOthersAreListed)
{
	copyPreset ("Vocal Swell", "factory/Factory One.vstpreset");
	copyPreset ("Dark Swell", "user/User One.vstpreset");
	writeBytes (folder / "not a folder", "a file");
	expectTheOthersListedAndOneMessage (folder, folder / "not a folder");
}

#ifndef _WIN32
TEST_F (PresetScan, AFolderWithoutPermissionGivesAMessageAndTheOthersAreListed)
{
	copyPreset ("Vocal Swell", "factory/Factory One.vstpreset");
	copyPreset ("Dark Swell", "user/User One.vstpreset");
	copyPreset ("Wet Only", "system/Locked.vstpreset");
	chmod ((folder / "system").c_str (), 0);
	const bool readable = access ((folder / "system").c_str (), R_OK) == 0;
	if (!readable)
		expectTheOthersListedAndOneMessage (folder, folder / "system");
	chmod ((folder / "system").c_str (), 0755);
	if (readable)
		GTEST_SKIP () << "this user (root) reads folders without permission; a path that is a file stands in";
}

TEST (PresetFolders, AreTheBundlesThenTheUsersThenTheSystems)
{
	ScopedEnvironment home ("HOME", "/home/someone");
	EXPECT_EQ (presets::userPresetFolder (), "/home/someone/.vst3/presets/Olvana Soft/Olvana Velune");
	const std::vector<presets::PresetFolder> folders = presets::presetFolders ("/opt/bundle/Contents/Resources");
	std::vector<std::string> described;
	for (const presets::PresetFolder& folder : folders)
		described.push_back ((folder.group == PresetGroup::factory ? "factory " : "user ") + folder.path.string ());
	EXPECT_EQ (described, (std::vector<std::string> {
	                          "factory /opt/bundle/Contents/Resources/presets",
	                          "user /home/someone/.vst3/presets/Olvana Soft/Olvana Velune",
	                          "user /usr/share/vst3/presets/Olvana Soft/Olvana Velune",
	                          "user /usr/local/share/vst3/presets/Olvana Soft/Olvana Velune",
	                      }));

	ScopedEnvironment noHome ("HOME", std::nullopt);
	EXPECT_TRUE (presets::userPresetFolder ().empty ());
	EXPECT_EQ (presets::presetFolders ({}).size (), 2u) << "the system's folders only";
}
#else
TEST (PresetFolders, AreTheBundlesThenTheUsersDocumentsThenProgramData)
{
	const std::vector<presets::PresetFolder> folders = presets::presetFolders (L"C:\\bundle\\Contents\\Resources");
	ASSERT_EQ (folders.size (), 3u);
	EXPECT_EQ (folders[0].path, fs::path (L"C:\\bundle\\Contents\\Resources\\presets"));
	EXPECT_EQ (folders[0].group, PresetGroup::factory);
	EXPECT_EQ (folders[1].path, presets::userPresetFolder ());
	for (size_t index : {1, 2})
	{
		EXPECT_EQ (folders[index].group, PresetGroup::user);
		EXPECT_TRUE (folders[index].path.is_absolute ()) << folders[index].path;
		EXPECT_EQ (folders[index].path.filename (), "Olvana Velune");
		EXPECT_EQ (folders[index].path.parent_path ().parent_path ().filename (), "VST3 Presets");
	}
	EXPECT_EQ (folders[2].path.parent_path ().parent_path ().parent_path (), fs::path (_wgetenv (L"PROGRAMDATA")));
}
#endif

} // namespace
} // namespace testing
} // namespace velune
