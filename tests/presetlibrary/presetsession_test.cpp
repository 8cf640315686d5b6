// The preset session without any editor: stepping round the list from the loaded preset (known
// by its file), the modified mark, loading as one step of edits without Bypass, and saving
// with replace-or-keep; what fails leaves the session as it was, with a message.
#include "presetbytes.h"
#include "presetsession.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;
using namespace Steinberg::Vst;
using presets::ParameterValue;
using presets::PresetEntry;
using presets::PresetGroup;
using presets::PresetSession;
using presets::PresetValues;
using presets::SaveResult;

/** The edit controller's parameters as the session sees them: values, and the edits it sent. */
class FakeParameters : public presets::PresetParameters
{
public:
	PresetValues values () const override { return current; }
	void edit (const std::vector<ParameterValue>& values) override
	{
		edits.push_back (values);
		for (const ParameterValue& value : values)
			current[value.id] = value.normalized;
	}

	PresetValues current {0.0, 0.75, 0.5, 0.542562, 0.15, 1.0, 0.664386};
	std::vector<std::vector<ParameterValue>> edits;
};

class PresetSessionTest : public TempFolderTest
{
protected:
	void SetUp () override
	{
		TempFolderTest::SetUp ();
		fs::create_directory (factory ());
		fs::create_directory (user ());
		// the list: factory Alpha, Beta, Gamma, then user Beta (other values), Delta
		copyPreset ("Dark Swell", factory () / "Alpha.vstpreset");
		copyPreset ("Vocal Swell", factory () / "Beta.vstpreset");
		copyPreset ("Wet Only", factory () / "Gamma.vstpreset");
		copyPreset ("Short Suck", user () / "Beta.vstpreset");
		copyPreset ("Tight Rhythm", user () / "Delta.vstpreset");
	}

	fs::path factory () const { return folder / "factory"; }
	fs::path user () const { return folder / "user"; }
	static void copyPreset (const char* factoryName, const fs::path& to)
	{
		fs::copy_file (factoryPresetFile (factoryName), to);
	}
	PresetSession session () const
	{
		return PresetSession ({{factory (), PresetGroup::factory}, {user (), PresetGroup::user}}, user ());
	}
	/** The listed entry of `name` in `group`. */
	static PresetEntry entry (const PresetSession& session, PresetGroup group, const std::string& name)
	{
		for (const PresetEntry& listed : session.list ().entries)
			if (listed.group == group && listed.name == name)
				return listed;
		ADD_FAILURE () << name << " is not listed";
		return {};
	}
	static PresetValues presetValues (const fs::path& file)
	{
		PresetValues values {};
		std::string error;
		EXPECT_TRUE (presets::readPreset (file, values, error)) << error;
		return values;
	}

	FakeParameters parameters;
};

struct StepCase
{
	std::optional<PresetGroup> loadedGroup;  // none: nothing loaded yet
	const char* loadedName;
	int distance;
	PresetGroup group;  // where the step lands
	const char* name;
};

TEST_F (PresetSessionTest, StepsRoundTheListFromTheLoadedPresetsFile)
{
	const auto F = PresetGroup::factory;
	const auto U = PresetGroup::user;
	const StepCase cases[] = {
	    {std::nullopt, "", 1, F, "Alpha"},   // none loaded: the first
	    {std::nullopt, "", -1, U, "Delta"},  // ... or the last
	    {F, "Alpha", 1, F, "Beta"},
	    {F, "Alpha", -1, U, "Delta"},  // round the start
	    {U, "Delta", 1, F, "Alpha"},   // round the end
	    {F, "Gamma", 2, U, "Delta"},
	    {F, "Beta", 1, F, "Gamma"},  // the factory Beta, not the user's
	    {U, "Beta", 1, U, "Delta"},  // the user's Beta, not the factory's
	    {U, "Beta", -1, F, "Gamma"},
	};
	for (const StepCase& c : cases)
	{
		SCOPED_TRACE (std::string (c.loadedName) + " " + std::to_string (c.distance));
		PresetSession presets = session ();
		std::string message;
		if (c.loadedGroup)
			ASSERT_TRUE (presets.load (entry (presets, *c.loadedGroup, c.loadedName), parameters, message));
		ASSERT_TRUE (presets.step (c.distance, parameters, message)) << message;
		EXPECT_EQ (message, "");
		const PresetEntry expected = entry (presets, c.group, c.name);
		EXPECT_TRUE (presets.isLoaded (expected));
		EXPECT_EQ (presets.nameText (parameters.current), c.name);
		EXPECT_EQ (parameters.current, presetValues (expected.path)) << "the preset's values, sent as edits";
	}
}

TEST_F (PresetSessionTest, ALoadedPresetNoLongerListedStepsFromTheEnds)
{
	PresetSession presets = session ();
	std::string message;
	ASSERT_TRUE (presets.load (entry (presets, PresetGroup::factory, "Beta"), parameters, message));
	fs::remove (factory () / "Beta.vstpreset");
	ASSERT_TRUE (presets.step (1, parameters, message));
	EXPECT_EQ (presets.nameText (parameters.current), "Alpha");
	fs::remove (factory () / "Alpha.vstpreset");
	ASSERT_TRUE (presets.step (-1, parameters, message));
	EXPECT_EQ (presets.nameText (parameters.current), "Delta");
}

TEST_F (PresetSessionTest, LoadingSendsEveryParameterButBypassAsOneStep)
{
	PresetSession presets = session ();
	parameters.current[kBypassId] = 1.0;
	std::string message;
	ASSERT_TRUE (presets.step (1, parameters, message));
	ASSERT_EQ (parameters.edits.size (), 1u);
	std::vector<ParamID> edited;
	for (const ParameterValue& value : parameters.edits[0])
		edited.push_back (value.id);
	EXPECT_EQ (edited, (std::vector<ParamID> {kLevelId, kMixId, kPredelayId, kRvbTimeId, kDiffusionId, kLPCutId}));
	EXPECT_EQ (parameters.current[kBypassId], 1.0) << "a preset leaves Bypass alone";
}

struct MarkCase
{
	const char* what;
	ParamID id;
	ParamValue change;  // added to the loaded value
	const char* name;
};

TEST_F (PresetSessionTest, TheNameIsMarkedOnceAParameterThatPresetsSetMoved)
{
	PresetSession presets = session ();
	EXPECT_EQ (presets.nameText (parameters.current), "No preset");
	std::string message;
	ASSERT_TRUE (presets.load (entry (presets, PresetGroup::factory, "Gamma"), parameters, message));
	const PresetValues loaded = parameters.current;
	const MarkCase cases[] = {
	    {"as loaded", kMixId, 0.0, "Gamma"},
	    {"a knob moved", kMixId, -0.25, "Gamma *"},
	    {"the last parameter", kLPCutId, -0.01, "Gamma *"},
	    {"Bypass, which presets leave alone", kBypassId, 1.0, "Gamma"},
	    {"a value carried as a 32-bit float", kPredelayId, 1e-8, "Gamma"},
	    {"just past that", kPredelayId, 2e-6, "Gamma *"},
	};
	for (const MarkCase& c : cases)
	{
		PresetValues current = loaded;
		current[c.id] += c.change;
		EXPECT_EQ (presets.nameText (current), c.name) << c.what;
	}
}

TEST_F (PresetSessionTest, APresetThatCannotBeReadChangesNothing)
{
	writeBytes (factory () / "Broken.vstpreset", "not a preset");
	PresetSession presets = session ();
	std::string message;
	ASSERT_TRUE (presets.load (entry (presets, PresetGroup::factory, "Alpha"), parameters, message));
	parameters.edits.clear ();
	const PresetEntry broken {"Broken", factory () / "Broken.vstpreset", PresetGroup::factory};
	EXPECT_FALSE (presets.load (broken, parameters, message));
	EXPECT_NE (message, "");
	EXPECT_TRUE (parameters.edits.empty ());
	EXPECT_EQ (presets.nameText (parameters.current), "Alpha") << "the loaded preset stays";
}

TEST_F (PresetSessionTest, StepsInAnEmptyListTellWhatCouldNotBeRead)
{
	PresetSession empty ({{folder / "missing", PresetGroup::factory}}, user ());
	std::string message = "earlier";
	EXPECT_FALSE (empty.step (1, parameters, message));
	EXPECT_EQ (message, "") << "a folder that does not exist is no problem";

	writeBytes (folder / "a file", "");
	PresetSession unreadable ({{folder / "a file", PresetGroup::factory}}, user ());
	EXPECT_FALSE (unreadable.step (1, parameters, message));
	EXPECT_NE (message, "");
	EXPECT_TRUE (parameters.edits.empty ());
	EXPECT_EQ (unreadable.nameText (parameters.current), "No preset");
}

struct SaveCase
{
	const char* what;
	std::string name;
	bool replace;
	SaveResult result;
	const char* nameAfter;  // what the name shows afterwards
	bool deltaReplaced;     // the user's Delta was written
};

TEST_F (PresetSessionTest, SavingKeepsOrReplacesAnExistingPresetAsAsked)
{
	const SaveCase cases[] = {
	    {"a new name", "Mine", false, SaveResult::saved, "Mine", false},
	    {"an existing name, kept", "Delta", false, SaveResult::exists, "Alpha *", false},
	    {"an existing name, replaced", "Delta", true, SaveResult::saved, "Delta", true},
	    {"a refused name", "a/b", false, SaveResult::refused, "Alpha *", false},
	    {"a refused name, even to replace", "a/b", true, SaveResult::refused, "Alpha *", false},
	};
	const fs::path delta = user () / "Delta.vstpreset";
	const std::string deltaBefore = readBytes (delta);
	for (const SaveCase& c : cases)
	{
		SCOPED_TRACE (c.what);
		writeBytes (delta, deltaBefore);
		fs::remove (user () / "Mine.vstpreset");
		PresetSession presets = session ();
		std::string message;
		ASSERT_TRUE (presets.load (entry (presets, PresetGroup::factory, "Alpha"), parameters, message));
		parameters.current[kMixId] = 0.125;
		parameters.edits.clear ();

		EXPECT_EQ (presets.save (c.name, parameters, c.replace, message), c.result);
		EXPECT_EQ (message.empty (), c.result == SaveResult::saved) << message;
		EXPECT_EQ (presets.nameText (parameters.current), c.nameAfter);
		EXPECT_EQ (readBytes (delta) != deltaBefore, c.deltaReplaced);
		if (c.result == SaveResult::saved)
		{
			const PresetEntry saved = entry (presets, PresetGroup::user, c.name);
			EXPECT_TRUE (presets.isLoaded (saved));
			EXPECT_EQ (presetValues (saved.path)[kMixId], 0.125);
		}
		EXPECT_TRUE (parameters.edits.empty ()) << "saving edits nothing";
	}
}

TEST_F (PresetSessionTest, AUserFolderThatCannotBeMadeFailsAndKeepsTheLoadedPreset)
{
	writeBytes (folder / "blocked", "");
	PresetSession presets ({{factory (), PresetGroup::factory}}, folder / "blocked" / "sub");
	std::string message;
	ASSERT_TRUE (presets.load (entry (presets, PresetGroup::factory, "Beta"), parameters, message));
	EXPECT_EQ (presets.save ("Elsewhere", parameters, false, message), SaveResult::failed);
	EXPECT_NE (message, "");
	EXPECT_EQ (presets.nameText (parameters.current), "Beta");
}

} // namespace
} // namespace testing
} // namespace velune
