// Saving presets: names that some system cannot take are refused on every system; a saved
// preset is a factory-format file that the SDK's loader reads back; an existing name is
// reported, not replaced, unless asked; a folder that cannot be written gives a message and
// costs nothing.
#include "presetbytes.h"
#include "presetlibrary.h"
#include "tempfolder.h"

#include "plugparamcontroller.h"
#include "plugprocessor.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;
using namespace Steinberg;
using namespace Steinberg::Vst;
using presets::PresetValues;
using presets::SaveResult;

const PresetValues kValues {0.0, 0.6, 0.25, 0.4, 0.9, 0.3, 0.8};

std::string times (int count, const std::string& text)
{
	std::string repeated;
	for (int i = 0; i < count; ++i)
		repeated += text;
	return repeated;
}

struct RefusedName
{
	std::string name;
	const char* reason;  // a part of the message
};

TEST (PresetNames, NamesThatSomeSystemCannotTakeAreRefused)
{
	const RefusedName refused[] = {
	    {"", "needs a name"},
	    {"   ", "needs a name"},
	    {"a/b", "/ or \\"},
	    {"a\\b", "/ or \\"},
	    {"a<b", "Windows does not allow"},
	    {"a>b", "Windows does not allow"},
	    {"a:b", "Windows does not allow"},
	    {"a\"b", "Windows does not allow"},
	    {"a|b", "Windows does not allow"},
	    {"a?b", "Windows does not allow"},
	    {"a*b", "Windows does not allow"},
	    {"tab\there", "control characters"},
	    {"line\nbreak", "control characters"},
	    {"delete\x7f", "control characters"},
	    {"next line \xc2\x85", "control characters"},
	    {"ends in a dot.", "end in a dot or a space"},
	    {"ends in a space ", "end in a dot or a space"},
	    {"..", "end in a dot or a space"},
	    {"CON", "device"},
	    {"con", "device"},
	    {"Prn", "device"},
	    {"aux", "device"},
	    {"NUL.txt", "device"},
	    {"nul .txt", "device"},
	    {"COM1", "device"},
	    {"com9.preset", "device"},
	    {"LPT1", "device"},
	    {"lpt9", "device"},
	    {times (101, "a"), "longer than 100"},
	    {times (101, "\xc3\xa4"), "longer than 100"},
	    {"\xff", "UTF-8"},
	    {"a\xc3", "UTF-8"},
	    {"\xc0\xaf", "UTF-8"},          // an overlong '/'
	    {"\xed\xa0\x80", "UTF-8"},      // a surrogate
	    {"\xf4\x90\x80\x80", "UTF-8"},  // above U+10FFFF
	    {"\x80", "UTF-8"},
	};
	for (const RefusedName& name : refused)
	{
		SCOPED_TRACE (::testing::PrintToString (name.name));
		std::string reason;
		EXPECT_FALSE (presets::checkPresetName (name.name, reason));
		EXPECT_NE (reason.find (name.reason), std::string::npos) << reason;
	}
	for (const std::string& name : {std::string ("Vocal Swell 2"), std::string ("con game"), std::string ("COM10"),
	                                std::string ("LPT0"), std::string ("Nullify"), std::string (".hidden pad"),
	                                std::string (" leading space"), times (100, "a"), times (100, "\xe6\x97\xa5"),
	                                std::string ("\xc3\x96l \xc3\xb1 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8e\xb9")})
	{
		std::string reason;
		EXPECT_TRUE (presets::checkPresetName (name, reason)) << name << ": " << reason;
	}
}

using PresetSave = TempFolderTest;

TEST_F (PresetSave, RefusedNamesWriteNothing)
{
	std::string message;
	EXPECT_EQ (presets::savePreset (folder / "user", "a/b", kValues, true, message), SaveResult::refused);
	EXPECT_EQ (presets::savePreset (folder / "user", "NUL", kValues, true, message), SaveResult::refused);
	EXPECT_FALSE (fs::exists (folder / "user"));
}

TEST_F (PresetSave, WritesAPresetThatTheSdksLoaderReadsBackWithBypassOff)
{
	PresetValues values = kValues;
	values[kBypassId] = 1.0;
	const fs::path user = folder / "made" / "for the user";
	const std::string name = "\xc3\x96l \xe6\x97\xa5\xe6\x9c\xac Swell";
	std::string message;
	ASSERT_EQ (presets::savePreset (user, name, values, false, message), SaveResult::saved) << message;

	const fs::path file = user / fs::u8path (name + ".vstpreset");
	const std::string bytes = readBytes (file);
	IPtr<MemoryStream> stream = owned (new MemoryStream (const_cast<char*> (bytes.data ()), bytes.size ()));
	IPtr<PlugProcessor> processor = owned (new PlugProcessor);
	IPtr<PlugParamController> controller = owned (new PlugParamController);
	ASSERT_EQ (processor->initialize (nullptr), kResultOk);
	ASSERT_EQ (controller->initialize (nullptr), kResultOk);
	ASSERT_TRUE (PresetFile::loadPreset (stream, kPlugProcessorUID, processor, controller));
	EXPECT_EQ (controller->getParamNormalized (kBypassId), 0.0);
	for (ParamID id = kLevelId; id < kNumPlugParams; ++id)
		EXPECT_EQ (controller->getParamNormalized (id), values[id]) << "parameter " << id;
	IPtr<MemoryStream> state = owned (new MemoryStream);
	ASSERT_EQ (processor->getState (state), kResultOk);
	PresetFile preset (stream);
	ASSERT_TRUE (preset.readChunkList ());
	const PresetFile::Entry* component = preset.getEntry (kComponentState);
	ASSERT_TRUE (component && preset.contains (kControllerState));
	EXPECT_EQ (bytes.substr (component->offset, component->size), std::string (state->getData (), state->getSize ()))
	    << "the processor's state as it saves it";
	processor->terminate ();
	controller->terminate ();

	const presets::PresetList list = presets::scanPresets ({{user, presets::PresetGroup::user}});
	ASSERT_EQ (list.entries.size (), 1u);
	EXPECT_EQ (list.entries[0].name, name);
}

TEST_F (PresetSave, TheValuesOfAFactoryPresetSaveAsItsVeryFile)
{
	for (const char* name : {"Vocal Swell", "Long Pad Bloom", "Wet Only"})
	{
		PresetValues values {};
		std::string message;
		ASSERT_TRUE (presets::readPreset (factoryPresetFile (name), values, message)) << message;
		ASSERT_EQ (presets::savePreset (folder, name, values, false, message), SaveResult::saved) << message;
		EXPECT_EQ (readBytes (folder / (std::string (name) + ".vstpreset")), readBytes (factoryPresetFile (name)))
		    << name;
	}
}

TEST_F (PresetSave, AnExistingNameIsReportedAndReplacedOnlyWhenAsked)
{
	std::string message;
	ASSERT_EQ (presets::savePreset (folder, "Mine", kValues, false, message), SaveResult::saved) << message;
	const std::string first = readBytes (folder / "Mine.vstpreset");
	PresetValues changed = kValues;
	changed[kMixId] = 0.75;

	EXPECT_EQ (presets::savePreset (folder, "Mine", changed, false, message), SaveResult::exists);
	EXPECT_NE (message.find ("Mine"), std::string::npos) << message;
	EXPECT_EQ (readBytes (folder / "Mine.vstpreset"), first);

	ASSERT_EQ (presets::savePreset (folder, "Mine", changed, true, message), SaveResult::saved) << message;
	PresetValues read {};
	ASSERT_TRUE (presets::readPreset (folder / "Mine.vstpreset", read, message)) << message;
	EXPECT_EQ (read[kMixId], 0.75);
	EXPECT_EQ (std::distance (fs::directory_iterator (folder), fs::directory_iterator ()), 1)
	    << "no temporary file left";
}

TEST_F (PresetSave, AFolderThatCannotBeWrittenGivesAMessageAndCostsNothing)
{
	// the user folder's path is taken by a file
	writeBytes (folder / "user", "someone's file");
	std::string message;
	EXPECT_EQ (presets::savePreset (folder / "user", "Mine", kValues, false, message), SaveResult::failed);
	EXPECT_NE (message.find ("user"), std::string::npos) << message;
	EXPECT_EQ (message.find ('\n'), std::string::npos) << message;
	EXPECT_EQ (readBytes (folder / "user"), "someone's file");

	// the preset's path is taken by a folder
	fs::create_directories (folder / "presets" / "Mine.vstpreset" / "inside");
	EXPECT_EQ (presets::savePreset (folder / "presets", "Mine", kValues, true, message), SaveResult::failed);
	EXPECT_NE (message.find ("Mine.vstpreset"), std::string::npos) << message;
	EXPECT_TRUE (fs::is_directory (folder / "presets" / "Mine.vstpreset" / "inside"));
	EXPECT_EQ (std::distance (fs::directory_iterator (folder / "presets"), fs::directory_iterator ()), 1);

	// no folder for the user's presets at all
	EXPECT_EQ (presets::savePreset ({}, "Mine", kValues, false, message), SaveResult::failed);
	EXPECT_FALSE (message.empty ());
}

#ifndef _WIN32
TEST_F (PresetSave, AReadOnlyFolderGivesAMessageAndNoFile)
{
	const fs::path user = folder / "read-only";
	fs::create_directory (user);
	chmod (user.c_str (), 0555);
	if (access (user.c_str (), W_OK) == 0)
		GTEST_SKIP () << "this user (root) writes into read-only folders";
	std::string message;
	EXPECT_EQ (presets::savePreset (user, "Mine", kValues, false, message), SaveResult::failed);
	EXPECT_NE (message.find ("Mine.vstpreset"), std::string::npos) << message;
	chmod (user.c_str (), 0755);
	EXPECT_TRUE (fs::is_empty (user));
}
#endif

} // namespace
} // namespace testing
} // namespace velune
