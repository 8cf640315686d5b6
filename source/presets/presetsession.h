// PresetSession: what the editor's preset strip decides, without the strip. It knows the
// preset loaded last (by its file, since a user preset may share a factory preset's name),
// steps to the previous or next preset of the list round its ends, marks the loaded preset as
// modified once a parameter that presets set moved, and saves the current values as a preset
// of the user's, keeping or replacing one of the same name as asked. The parameters are the
// edit controller's, reached through PresetParameters; every editor of one controller shows
// the same session.
//
// Each action that can fail answers with a one-line `message` to show below the strip, empty
// when it went well. Only memory running out throws (std::bad_alloc).
#pragma once

#include "presetlibrary.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velune {
namespace presets {

/** The parameters that presets are loaded into and saved from: an edit controller's. */
class PresetParameters
{
public:
	virtual ~PresetParameters () = default;
	/** The current normalized value of every parameter. */
	virtual PresetValues values () const = 0;
	/** Sets `values` as the user's edits, which the host records as one step. */
	virtual void edit (const std::vector<ParameterValue>& values) = 0;
};

/** The preset loaded (or saved) last. */
struct LoadedPreset
{
	std::string name;
	/** Its file: which entry of the list it is. */
	std::filesystem::path path;
	PresetValues values;
};

class PresetSession
{
public:
	/** What the name shows before any preset was loaded. */
	static constexpr const char* kNoPresetName = "No preset";
	/** What follows the name once the values differ from the loaded preset's. */
	static constexpr const char* kModifiedMark = " *";

	/** Lists the presets of `folders` and saves into `userFolder`; no preset is loaded. */
	PresetSession (std::vector<PresetFolder> folders, std::filesystem::path userFolder);

	/** The presets to choose from, as scanPresets lists them. */
	PresetList list () const;

	/** Loads the preset at `entry` into `parameters` (every parameter but Bypass, as one step
	    of edits); it is then the loaded one. False when it cannot be read: nothing is edited
	    and the loaded preset stays. */
	bool load (const PresetEntry& entry, PresetParameters& parameters, std::string& message);
	/** Loads the preset `distance` places after (before, when negative) the loaded one in the
	    list, round its ends; the first (last) one when none is loaded or the loaded one is no
	    longer listed. False when the list is empty (`message`: the first folder that could not
	    be read, if any) or the preset cannot be read. */
	bool step (int distance, PresetParameters& parameters, std::string& message);

	/** Saves the current values of `parameters` as the user's preset `name`, which is then the
	    loaded one. A preset of that name is replaced only when `replace`; otherwise the answer
	    is `exists` and nothing is written, so that the user can be asked first. */
	SaveResult save (const std::string& name, const PresetParameters& parameters, bool replace,
	                 std::string& message);

	const std::optional<LoadedPreset>& loaded () const { return loadedPreset; }
	/** Whether `entry` is the loaded preset (its file, not its name). */
	bool isLoaded (const PresetEntry& entry) const;
	/** The name to show for the `current` values: kNoPresetName before any preset was loaded,
	    else the loaded preset's name, with kModifiedMark while differsFromPreset. */
	std::string nameText (const PresetValues& current) const;

private:
	std::vector<PresetFolder> folders;
	std::filesystem::path userFolder;
	std::optional<LoadedPreset> loadedPreset;
};

} // namespace presets
} // namespace velune
