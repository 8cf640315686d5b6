// The editor's settings file: a size written is read back, anything garbled
// or unreadable reads as 100 %, a file that cannot be written is reported
// without harm, and the file lives in the user's configuration folder.
#include "editorsettings.h"
#include "scopedenvironment.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace velune {
namespace testing {
namespace {

using Steinberg::Vst::EditorSettings;
using Steinberg::Vst::editorSettingsFile;
using Steinberg::Vst::readEditorSettings;
using Steinberg::Vst::writeEditorSettings;
namespace fs = std::filesystem;

class EditorSettingsTest : public TempFolderTest
{
protected:
	fs::path settingsFile () const { return folder / "settings.ini"; }
	/** The settings in `file` with the editor's zoom limits, 50 to 300 %. */
	static EditorSettings read (const fs::path& file) { return readEditorSettings (file, 0.5, 3.); }
	void writeText (const std::string& text) const
	{
		std::ofstream (settingsFile (), std::ios::binary) << text;
	}
};

struct ReadCase
{
	const char* what;
	std::string text;
	double zoom;
};

TEST_F (EditorSettingsTest, TheSizeReadsBackAndAnythingGarbledMeansOneHundredPercent)
{
	const ReadCase cases[] = {
	    {"as written", "[editor]\nsize=150\n", 1.5},
	    {"other sections, comments, blanks", "; mine\n[other]\nsize=200\n\n[editor]\n  size = 75  \n", 0.75},
	    {"Windows line ends", "[editor]\r\nsize=125\r\n", 1.25},
	    {"the lower limit", "[editor]\nsize=50\n", 0.5},
	    {"the upper limit", "[editor]\nsize=300\n", 3.},
	    {"outside the section", "size=150\n", 1.},
	    {"no number", "[editor]\nsize=big\n", 1.},
	    {"a fraction", "[editor]\nsize=1.5\n", 1.},
	    {"an exponent", "[editor]\nsize=1e2\n", 1.},
	    {"negative", "[editor]\nsize=-150\n", 1.},
	    {"too small", "[editor]\nsize=49\n", 1.},
	    {"too large", "[editor]\nsize=2000\n", 1.},
	    {"empty", "[editor]\nsize=\n", 1.},
	    {"bytes", std::string ("\0\xff[editor]\0size=150\x01", 20), 1.},
	    {"nothing", "", 1.},
	};
	for (const ReadCase& c : cases)
	{
		SCOPED_TRACE (c.what);
		writeText (c.text);
		EXPECT_EQ (read (settingsFile ()).zoom, c.zoom);
	}
	fs::remove (settingsFile ());
	EXPECT_EQ (read (settingsFile ()).zoom, 1.) << "missing";
	fs::create_directory (settingsFile ());
	EXPECT_EQ (read (settingsFile ()).zoom, 1.) << "a folder";
	EXPECT_EQ (read ({}).zoom, 1.) << "no file at all";
#ifndef _WIN32
	fs::remove (settingsFile ());
	ASSERT_EQ (mkfifo (settingsFile ().c_str (), 0644), 0);
	EXPECT_EQ (read (settingsFile ()).zoom, 1.) << "a FIFO, read without waiting";
	fs::remove (settingsFile ());
	fs::create_symlink ("/dev/zero", settingsFile ());
	EXPECT_EQ (read (settingsFile ()).zoom, 1.) << "a device, which never ends";
#endif
}

TEST_F (EditorSettingsTest, WritingMakesTheFoldersAndReplacesTheFileWhole)
{
	const fs::path file = folder / "Olvana Soft" / "Olvana Velune" / "settings.ini";
	std::string error;
	ASSERT_TRUE (writeEditorSettings (file, EditorSettings {1.5}, error)) << error;
	EXPECT_EQ (read (file).zoom, 1.5);
	ASSERT_TRUE (writeEditorSettings (file, EditorSettings {2.}, error)) << error;
	EXPECT_EQ (read (file).zoom, 2.);
	int entries = 0;
	for ([[maybe_unused]] const auto& entry : fs::directory_iterator (file.parent_path ()))
		++entries;
	EXPECT_EQ (entries, 1) << "no temporary file is left";

	// a folder that cannot be made: told, and nothing else happens
	writeText ("a file, not a folder");
	error.clear ();
	EXPECT_FALSE (writeEditorSettings (settingsFile () / "settings.ini", EditorSettings {1.5}, error));
	EXPECT_FALSE (error.empty ());
	EXPECT_FALSE (writeEditorSettings ({}, EditorSettings {1.5}, error));
}

#ifdef _WIN32
TEST (EditorSettingsFile, LivesInTheUsersApplicationData)
{
	ScopedEnvironment appData ("APPDATA", "C:\\Users\\someone\\AppData\\Roaming");
	EXPECT_EQ (editorSettingsFile (),
	           fs::path (L"C:\\Users\\someone\\AppData\\Roaming\\Olvana Soft\\Olvana Velune\\settings.ini"));
	ScopedEnvironment none ("APPDATA", std::nullopt);
	EXPECT_TRUE (editorSettingsFile ().empty ());
}
#else
TEST (EditorSettingsFile, LivesInTheUsersConfigurationFolder)
{
	ScopedEnvironment home ("HOME", "/home/someone");
	{
		ScopedEnvironment configHome ("XDG_CONFIG_HOME", "/elsewhere/config");
		EXPECT_EQ (editorSettingsFile (), "/elsewhere/config/Olvana Soft/Olvana Velune/settings.ini");
	}
	for (std::optional<std::string> ignored : {std::optional<std::string> (), std::optional<std::string> (""),
	                                           std::optional<std::string> ("relative/config")})
	{
		ScopedEnvironment configHome ("XDG_CONFIG_HOME", ignored);
		EXPECT_EQ (editorSettingsFile (), "/home/someone/.config/Olvana Soft/Olvana Velune/settings.ini");
	}
	ScopedEnvironment noConfigHome ("XDG_CONFIG_HOME", std::nullopt);
	ScopedEnvironment noHome ("HOME", std::nullopt);
	EXPECT_TRUE (editorSettingsFile ().empty ());
}
#endif

} // namespace
} // namespace testing
} // namespace velune
