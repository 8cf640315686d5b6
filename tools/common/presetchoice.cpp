#include "presetchoice.h"

#include "presetlibrary.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <system_error>
#include <vector>

namespace velune {
namespace tools {

namespace fs = std::filesystem;
using presets::PresetEntry;
using presets::PresetGroup;

namespace {

bool namesFile (const std::string& given)
{
	const fs::path path = fs::u8path (given);
	std::string extension = path.extension ().u8string ();
	std::transform (extension.begin (), extension.end (), extension.begin (),
	                [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
	std::error_code ignored;
	return path.has_parent_path () || extension == ".vstpreset" || fs::exists (path, ignored);
}

bool sameIgnoringCase (const std::string& a, const std::string& b)
{
	return a.size () == b.size () &&
	       std::equal (a.begin (), a.end (), b.begin (),
	                   [] (unsigned char x, unsigned char y) { return std::tolower (x) == std::tolower (y); });
}

/** The entries named `name`: those of exactly that name, else those of it in another case. */
std::vector<PresetEntry> named (const std::vector<PresetEntry>& entries, const std::string& name)
{
	std::vector<PresetEntry> found;
	std::copy_if (entries.begin (), entries.end (), std::back_inserter (found),
	              [&name] (const PresetEntry& entry) { return entry.name == name; });
	if (found.empty ())
		std::copy_if (entries.begin (), entries.end (), std::back_inserter (found),
		              [&name] (const PresetEntry& entry) { return sameIgnoringCase (entry.name, name); });
	return found;
}

/** The names of `list`, a line each below the name of their group, and its messages. */
std::string listed (const presets::PresetList& list)
{
	std::string text;
	for (const auto& [group, title] : {std::make_pair (PresetGroup::factory, "Factory:"),
	                                   std::make_pair (PresetGroup::user, "User:")})
	{
		std::string names;
		for (const PresetEntry& entry : list.entries)
			if (entry.group == group)
				names += "\n    " + entry.name;
		if (!names.empty ())
			text += std::string ("\n  ") + title + names;
	}
	for (const std::string& message : list.messages)
		text += "\n  (" + message + ")";
	return text;
}

} // namespace

bool choosePreset (const std::string& given, const fs::path& resourceFolder, fs::path& file,
                   std::string& error)
{
	if (namesFile (given))
	{
		file = fs::u8path (given);
		return true;
	}
	const presets::PresetList list = presets::scanPresets (presets::presetFolders (resourceFolder));
	const std::vector<PresetEntry> found = named (list.entries, given);
	if (found.size () == 1)
	{
		file = found.front ().path;
		return true;
	}
	if (found.empty ())
	{
		const std::string names = listed (list);
		error = "no preset is named '" + given + "'" +
		        (names.empty () ? ", and there are none" : "; the presets are:" + names);
		return false;
	}
	error = "more than one preset is named '" + given + "'; give the file of the one you mean:";
	for (const PresetEntry& entry : found)
		error += "\n  " + entry.path.u8string ();
	return false;
}

} // namespace tools
} // namespace velune
