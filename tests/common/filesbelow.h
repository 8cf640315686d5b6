// The files of a folder tree, to compare bundles and installed folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace velune {
namespace testing {

/** The regular files below `folder`, by relative path, with their sizes. */
inline std::map<std::string, std::uintmax_t> filesBelow (const std::filesystem::path& folder)
{
	std::map<std::string, std::uintmax_t> files;
	for (const auto& entry : std::filesystem::recursive_directory_iterator (folder))
		if (entry.is_regular_file ())
			files[std::filesystem::relative (entry.path (), folder).string ()] = entry.file_size ();
	return files;
}

} // namespace testing
} // namespace velune
