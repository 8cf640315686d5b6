#include "presetsession.h"

#include <algorithm>

namespace velune {
namespace presets {

PresetSession::PresetSession (std::vector<PresetFolder> folders, std::filesystem::path userFolder)
: folders (std::move (folders)), userFolder (std::move (userFolder))
{
}

PresetList PresetSession::list () const
{
	return scanPresets (folders);
}

bool PresetSession::isLoaded (const PresetEntry& entry) const
{
	return loadedPreset && loadedPreset->path == entry.path;
}

std::string PresetSession::nameText (const PresetValues& current) const
{
	if (!loadedPreset)
		return kNoPresetName;
	if (differsFromPreset (current, loadedPreset->values))
		return loadedPreset->name + kModifiedMark;
	return loadedPreset->name;
}

bool PresetSession::load (const PresetEntry& entry, PresetParameters& parameters, std::string& message)
{
	PresetValues values {};
	if (!readPreset (entry.path, values, message))
		return false;
	parameters.edit (valuesToApply (values));
	loadedPreset = LoadedPreset {entry.name, entry.path, values};
	message.clear ();
	return true;
}

bool PresetSession::step (int distance, PresetParameters& parameters, std::string& message)
{
	const PresetList presets = list ();
	message = presets.messages.empty () ? std::string () : presets.messages.front ();
	if (presets.entries.empty ())
		return false;
	const auto count = static_cast<int> (presets.entries.size ());
	int index = distance > 0 ? 0 : count - 1;
	auto current = std::find_if (presets.entries.begin (), presets.entries.end (),
	                             [this] (const PresetEntry& entry) { return isLoaded (entry); });
	if (current != presets.entries.end ())
		index = ((static_cast<int> (current - presets.entries.begin ()) + distance) % count + count) % count;
	return load (presets.entries[static_cast<size_t> (index)], parameters, message);
}

SaveResult PresetSession::save (const std::string& name, const PresetParameters& parameters,
                                bool replace, std::string& message)
{
	const PresetValues values = parameters.values ();
	const SaveResult result = savePreset (userFolder, name, values, replace, message);
	if (result == SaveResult::saved)
	{
		loadedPreset = LoadedPreset {name, presetFile (userFolder, name), values};
		message.clear ();
	}
	return result;
}

} // namespace presets
} // namespace velune
