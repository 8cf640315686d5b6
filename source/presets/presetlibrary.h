// The preset library under the editor's preset strip, without any GUI: which presets there
// are (the factory presets inside the bundle, the user's and the system's in the VST 3
// preset folders), the values a preset gives the parameters, and saving the current values
// as a preset of the user's. The editor shows the list and turns a loaded preset into host
// edits; the files are VST 3 presets (presetfileio.h), which hosts read as well.
//
// The editor's preset strip goes through PresetSession (presetsession.h), which does this:
//   PresetList list = scanPresets (presetFolders (resourceFolder));   // show list.entries
//   PresetValues preset;
//   if (readPreset (entry.path, preset, error))
//       for (const ParameterValue& value : valuesToApply (preset))
//           ... beginEdit, setParamNormalized, performEdit, endEdit (value.id, value.normalized)
//   ... "modified" while differsFromPreset (currentValues, preset)
//   savePreset (userPresetFolder (), name, currentValues, false, message) == SaveResult::exists
//       ... ask, then savePreset (..., true, message)
//
// Failures are results with one-line messages; only memory running out throws
// (std::bad_alloc), which the editor catches before anything reaches the host.
#pragma once

#include "plugparams.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace velune {
namespace presets {

/** The normalized value of every parameter, indexed by its ID (PlugParamIds, Bypass first). */
using PresetValues = std::array<Steinberg::Vst::ParamValue, Steinberg::Vst::kNumPlugParams>;

//--- Where presets are --------------------------------------------------------------------

enum class PresetGroup
{
	factory,  // shipped inside the bundle
	user,     // in the VST 3 preset folders: the user's own, and any put there for every user
};

struct PresetFolder
{
	std::filesystem::path path;
	PresetGroup group;
};

/** The folder "Save preset..." writes into, where hosts look for this plug-in's presets of
    this user: Linux ~/.vst3/presets/Olvana Soft/Olvana Velune, Windows
    Documents\VST3 Presets\Olvana Soft\Olvana Velune (the Documents folder as Windows names
    it, also when it is moved). Empty when the system names no home (HOME) or Documents. */
std::filesystem::path userPresetFolder ();

/** The folders the list shows, in this order: `resourceFolder`/presets (the bundle's
    resources, which the editor reads its description from; the factory group; left out
    when `resourceFolder` is empty), the user's folder above, and the folders for every user
    of the system: Linux /usr/share/vst3/presets/Olvana Soft/Olvana Velune and
    /usr/local/share/vst3/presets/Olvana Soft/Olvana Velune, Windows
    %PROGRAMDATA%\VST3 Presets\Olvana Soft\Olvana Velune (the user group). */
std::vector<PresetFolder> presetFolders (const std::filesystem::path& resourceFolder);

//--- The list -----------------------------------------------------------------------------

struct PresetEntry
{
	std::string name;  // the file's name without ".vstpreset", UTF-8
	std::filesystem::path path;
	PresetGroup group;
};

struct PresetList
{
	std::vector<PresetEntry> entries;   // the factory group first, each sorted by name
	std::vector<std::string> messages;  // one line for each folder that could not be read
};

/** Lists the presets in `folders` (not their subfolders): every file named *.vstpreset that
    readPreset reads. Files that are no presets of this plug-in, too large, or refused are
    left out silently, and so is a folder that does not exist. A folder that exists but
    cannot be read (no permission, not a folder) gives a line in `messages` and the others
    are listed. Within each group entries are sorted by name, ignoring the case of ASCII
    letters; equal names keep the order of `folders`. A file of the user group with the name
    and the values of a factory preset is the copy an installer put there for hosts' own
    preset menus, and is not listed twice; one of that name with other values is listed. */
PresetList scanPresets (const std::vector<PresetFolder>& folders);

//--- Loading ------------------------------------------------------------------------------

/** The values the preset file at `file` gives the parameters: its processor state read as
    the plug-in reads it, as the controller shows it afterwards (a NaN is the parameter's
    default, values are limited to 0..1). False with a one-line error naming the file when it
    cannot be read, is no VST 3 preset, belongs to another plug-in, is over 1 MiB, or holds a
    state the plug-in refuses. */
bool readPreset (const std::filesystem::path& file, PresetValues& values, std::string& error);

struct ParameterValue
{
	Steinberg::Vst::ParamID id;
	Steinberg::Vst::ParamValue normalized;
};

/** What loading `preset` sets, to be sent as host edits (one begin/perform/end edit per
    parameter, so that the host records them and the processor follows): every parameter
    except Bypass. Loading a preset never switches Bypass: a preset is a sound, and the
    plug-in stays bypassed or not as the user left it. */
std::vector<ParameterValue> valuesToApply (const PresetValues& preset);

/** Whether the editor marks the loaded `preset` as modified: `current` differs from it in a
    parameter that loading sets (Bypass never counts) by more than 1e-6, so that values a host
    carried as 32-bit floats still count as the preset's. */
bool differsFromPreset (const PresetValues& current, const PresetValues& preset);

//--- Saving -------------------------------------------------------------------------------

/** Whether `name` (UTF-8) can name a preset; false with a one-line reason to show when not.
    Refused are names that are empty or only spaces, are not valid UTF-8, are longer than
    100 characters (code points), hold a control character, / or \ (which separate folders),
    or one of < > : " | ? * , end in a dot or a space, or are a device name of Windows (CON,
    PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, in any case, also followed by an extension
    such as "nul.txt"). What Windows does not allow is refused on every system, so that
    preset folders can be shared between systems. */
bool checkPresetName (const std::string& name, std::string& reason);

/** The file that holds the preset `name` (UTF-8) in `folder`. */
std::filesystem::path presetFile (const std::filesystem::path& folder, const std::string& name);

enum class SaveResult
{
	saved,    // written
	exists,   // a file of that name is there and `replace` was false: nothing written
	refused,  // the name is refused (checkPresetName): nothing written
	failed,   // the folder or the file could not be written: nothing written or lost
};

/** Saves `values` as the preset `name` in `folder` (userPresetFolder () in the editor), as
    the file `folder`/`name`.vstpreset, made with the folder when missing, in the format of
    the factory presets; the next scan lists it under `name`. The file is written whole
    through a temporary file beside it, so a replaced preset is never lost half way. Bypass
    is saved off, as in the factory presets (hosts that load the file themselves would switch
    it otherwise). Any result but `saved` comes with a one-line `message` to show. */
SaveResult savePreset (const std::filesystem::path& folder, const std::string& name,
                       const PresetValues& values, bool replace, std::string& message);

} // namespace presets
} // namespace velune
