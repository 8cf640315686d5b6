// Reading presets: the factory presets give the values a host's loading gives the controller;
// hostile files are refused with a reason and never listed; loading leaves Bypass alone and
// the "modified" mark ignores what loading does not set.
#include "presetbytes.h"
#include "presetlibrary.h"
#include "tempfolder.h"

#include "plugparamcontroller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;
using namespace Steinberg;
using namespace Steinberg::Vst;
using presets::PresetValues;

const char* const kFactoryPresets[] = {"Vocal Swell", "Snare Pre-Echo", "Long Pad Bloom", "Guitar Lead-In",
                                       "Dark Swell",  "Short Suck",     "Tight Rhythm",   "Wet Only"};

TEST (PresetRead, FactoryPresetsGiveTheValuesTheSdksLoadingGivesTheController)
{
	for (const char* name : kFactoryPresets)
	{
		SCOPED_TRACE (name);
		PresetValues values {};
		std::string error;
		ASSERT_TRUE (presets::readPreset (factoryPresetFile (name), values, error)) << error;

		IPtr<PlugParamController> controller = owned (new PlugParamController);
		ASSERT_EQ (controller->initialize (nullptr), kResultOk);
		const std::string bytes = readBytes (factoryPresetFile (name));
		IPtr<MemoryStream> stream = owned (new MemoryStream (const_cast<char*> (bytes.data ()), bytes.size ()));
		PresetFile file (stream);
		ASSERT_TRUE (file.readChunkList ());
		ASSERT_TRUE (file.restoreComponentState (controller.get ()));
		for (ParamID id = 0; id < kNumPlugParams; ++id)
			EXPECT_EQ (values[id], controller->getParamNormalized (id)) << "parameter " << id;
		controller->terminate ();
	}
}

using PresetReadValues = TempFolderTest;

TEST_F (PresetReadValues, AreTakenAsTheControllerShowsThem)
{
	const fs::path file = folder / "odd values.vstpreset";
	PlugParamBlock block;
	block.bypass = true;
	block.levelNorm = std::numeric_limits<double>::quiet_NaN ();
	block.mixNorm = 7.0;
	block.lpCutNorm = -1.0;
	writeBytes (file, sdkPresetBytes (stateBytes (block)));
	PresetValues values {};
	std::string error;
	ASSERT_TRUE (presets::readPreset (file, values, error)) << error;
	EXPECT_EQ (values[kBypassId], 1.0);
	EXPECT_EQ (values[kLevelId], kPlugParams[kLevelId].defaultNormalized) << "a NaN is the default";
	EXPECT_EQ (values[kMixId], 1.0);
	EXPECT_EQ (values[kLPCutId], 0.0);
	EXPECT_EQ (values[kPredelayId], kPlugParams[kPredelayId].defaultNormalized);
}

using HostilePresetFiles = TempFolderTest;

struct HostileFile
{
	const char* name;
	std::string bytes;
	const char* reason;  // a part of the error
};

TEST_F (HostilePresetFiles, AreRefusedWithAReasonAndNeverListed)
{
	const std::string good = readBytes (factoryPresetFile ("Vocal Swell"));
	ASSERT_EQ (good.size (), 220u) << "the layout the cases below change";
	const size_t state = chunkEntryAt (good, 0);       // "Comp", offset 48, size 124
	const size_t controller = chunkEntryAt (good, 1);  // "Cont", offset 172, size 0
	auto replaced = [&good] (size_t at, const std::string& with) {
		return std::string (good).replace (at, with.size (), with);
	};
	const std::string tooShortState = stateBytes (PlugParamBlock ()).substr (0, 100);
	std::string paddedOver1MiB = good;
	paddedOver1MiB.resize ((1u << 20) + 1, '\0');

	const HostileFile cases[] = {
	    {"empty", "", "is not a VST 3 preset"},
	    {"cut in the header", good.substr (0, 30), "is not a VST 3 preset"},
	    {"cut before the list offset ends", good.substr (0, 47), "is not a VST 3 preset"},
	    {"cut in the state", good.substr (0, 100), "is not a VST 3 preset"},
	    {"cut before the chunk list", good.substr (0, 172), "is not a VST 3 preset"},
	    {"cut after the list's ID", good.substr (0, 176), "is not a VST 3 preset"},
	    {"cut in the first chunk entry", good.substr (0, 190), "is not a VST 3 preset"},
	    {"another plug-in's class ID", replaced (kClassIdAt, "0123456789ABCDEF0123456789ABCDEF"),
	     "another plug-in"},
	    {"a class ID that is no number", replaced (kClassIdAt, std::string (32, 'z')), "another plug-in"},
	    {"no chunk list ID", replaced (172, "Lost"), "is not a VST 3 preset"},
	    {"a chunk list past the end", withWord64 (good, kListOffsetAt, int64_t (1) << 40), "is not a VST 3 preset"},
	    {"a negative chunk list offset", withWord64 (good, kListOffsetAt, -8), "is not a VST 3 preset"},
	    {"no chunks", replaced (176, std::string (4, '\0')), "is not a VST 3 preset"},
	    {"the state past the end", withWord64 (good, state + 4, 10000), "outside the file"},
	    {"the state at a negative offset", withWord64 (good, state + 4, -48), "outside the file"},
	    {"a huge state", withWord64 (good, state + 12, int64_t (1) << 62), "outside the file"},
	    {"a state of negative size", withWord64 (good, state + 12, -1), "outside the file"},
	    {"the controller's chunk past the end", withWord64 (good, controller + 12, 49), "outside the file"},
	    {"no processor state", replaced (state, "Prog"), "holds no state"},
	    {"a state the plug-in refuses", sdkPresetBytes (tooShortState), "refuses"},
	    {"over 1 MiB", paddedOver1MiB, "too large"},
	};
	for (const HostileFile& hostile : cases)
		writeBytes (folder / (std::string (hostile.name) + ".vstpreset"), hostile.bytes);
	fs::create_directory (folder / "a folder.vstpreset");
	writeBytes (folder / "4 GiB.vstpreset", good);
	fs::resize_file (folder / "4 GiB.vstpreset", uintmax_t (1) << 32);  // sparse: never read whole

	// The same file cut after its state's entry, and padded to exactly 1 MiB, still load.
	writeBytes (folder / "valid.vstpreset", good);
	writeBytes (folder / "without the controller's entry.vstpreset", good.substr (0, 200));
	std::string padded = good;
	padded.resize (1u << 20, '\0');
	writeBytes (folder / "1 MiB.vstpreset", padded);

	auto expectRefused = [this] (const std::string& name, const char* reason) {
		SCOPED_TRACE (name);
		PresetValues values {};
		std::string error;
		EXPECT_FALSE (presets::readPreset (folder / (name + ".vstpreset"), values, error));
		EXPECT_NE (error.find (name + ".vstpreset"), std::string::npos) << error;
		EXPECT_NE (error.find (reason), std::string::npos) << error;
		EXPECT_EQ (error.find ('\n'), std::string::npos) << error;
	};
	for (const HostileFile& hostile : cases)
		expectRefused (hostile.name, hostile.reason);
	expectRefused ("a folder", "it is a folder");
	expectRefused ("4 GiB", "too large");

	const presets::PresetList list = presets::scanPresets ({{folder, presets::PresetGroup::user}});
	std::vector<std::string> names;
	for (const presets::PresetEntry& entry : list.entries)
		names.push_back (entry.name);
	EXPECT_EQ (names, (std::vector<std::string> {"1 MiB", "valid", "without the controller's entry"}));
	EXPECT_TRUE (list.messages.empty ());
}

TEST (PresetLoading, SetsEveryParameterButBypass)
{
	const PresetValues preset {1.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
	const std::vector<presets::ParameterValue> applied = presets::valuesToApply (preset);
	ASSERT_EQ (applied.size (), 6u);
	for (const presets::ParameterValue& value : applied)
	{
		EXPECT_NE (value.id, kBypassId);
		EXPECT_EQ (value.normalized, preset[value.id]);
	}
}

TEST (PresetLoading, IsModifiedOnlyByParametersItSetsAndBeyondFloatRounding)
{
	const PresetValues preset {0.0, 0.75, 0.35, 0.6153, 0.7, 0.85, 0.7184};
	PresetValues current = preset;
	EXPECT_FALSE (presets::differsFromPreset (current, preset));
	current[kBypassId] = 1.0;
	EXPECT_FALSE (presets::differsFromPreset (current, preset)) << "Bypass is not the preset's";
	for (double& value : current)
		value = static_cast<float> (value);
	EXPECT_FALSE (presets::differsFromPreset (current, preset)) << "as a host carrying floats sends them";
	current[kMixId] = 0.36;
	EXPECT_TRUE (presets::differsFromPreset (current, preset));
	current = preset;
	current[kLPCutId] = std::numeric_limits<double>::quiet_NaN ();
	EXPECT_TRUE (presets::differsFromPreset (current, preset));
}

} // namespace
} // namespace testing
} // namespace velune
