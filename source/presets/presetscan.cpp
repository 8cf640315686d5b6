// Listing the presets of a set of folders.
#include "presetlibrary.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <system_error>

namespace velune {
namespace presets {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".vstpreset";

struct FoundPreset
{
	PresetEntry entry;
	PresetValues values;
};

std::string foldedCase (const std::string& text)
{
	std::string folded = text;
	for (char& c : folded)
		c = static_cast<char> (std::tolower (static_cast<unsigned char> (c)));
	return folded;
}

/** The preset's name for a file named `fileName`, if it ends in ".vstpreset" (in any case). */
std::optional<std::string> presetName (const std::string& fileName)
{
	if (fileName.size () <= kExtension.size () ||
	    foldedCase (fileName.substr (fileName.size () - kExtension.size ())) != kExtension)
		return std::nullopt;
	return fileName.substr (0, fileName.size () - kExtension.size ());
}

/** Adds the presets of `folder` to `found`; false with a message when it cannot be read. */
bool listFolder (const PresetFolder& folder, std::vector<FoundPreset>& found, std::string& message)
{
	std::error_code code;
	fs::directory_iterator file (folder.path, code);
	if (code == std::errc::no_such_file_or_directory)
		return true;
	for (; !code && file != fs::directory_iterator (); file.increment (code))
	{
		std::optional<std::string> name;
		try
		{
			name = presetName (file->path ().filename ().u8string ());
		}
		catch (const std::system_error&)
		{
			// a file name that is no text (Windows: unpaired UTF-16 surrogates): not ours
		}
		if (!name)
			continue;
		FoundPreset preset {{*name, file->path (), folder.group}, {}};
		std::string ignored;
		if (readPreset (preset.entry.path, preset.values, ignored))
			found.push_back (std::move (preset));
	}
	if (!code)
		return true;
	message = "cannot list the presets in '" + folder.path.u8string () + "': " + code.message ();
	return false;
}

/** A user preset with the name and the values of a factory preset: an installed copy. */
bool copiesFactoryPreset (const FoundPreset& preset, const std::vector<FoundPreset>& found)
{
	return preset.entry.group == PresetGroup::user &&
	       std::any_of (found.begin (), found.end (), [&preset] (const FoundPreset& other) {
		       return other.entry.group == PresetGroup::factory && other.entry.name == preset.entry.name &&
		              other.values == preset.values;
	       });
}

bool listedBefore (const FoundPreset& a, const FoundPreset& b)
{
	if (a.entry.group != b.entry.group)
		return a.entry.group == PresetGroup::factory;
	const std::string foldedA = foldedCase (a.entry.name), foldedB = foldedCase (b.entry.name);
	return foldedA != foldedB ? foldedA < foldedB : a.entry.name < b.entry.name;
}

} // namespace

PresetList scanPresets (const std::vector<PresetFolder>& folders)
{
	PresetList list;
	std::vector<FoundPreset> found;
	for (const PresetFolder& folder : folders)
		if (std::string message; !listFolder (folder, found, message))
			list.messages.push_back (message);
	std::stable_sort (found.begin (), found.end (), listedBefore);
	for (const FoundPreset& preset : found)
		if (!copiesFactoryPreset (preset, found))
			list.entries.push_back (preset.entry);
	return list;
}

} // namespace presets
} // namespace velune
