#include "cfont.h"

#include "platform/iplatformgraphics.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#ifndef _WIN32
#include <dirent.h>
#endif

namespace VSTGUI {

CFontDesc::CFontDesc (std::string name, CCoord size, int32_t style, FontFacePtr face)
: name (std::move (name)), size (size), style (style), face (std::move (face))
{
}

namespace {

bool isFontFile (const std::filesystem::path& path)
{
	auto extension = path.extension ().string ();
	std::transform (extension.begin (), extension.end (), extension.begin (),
	                [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
	return extension == ".ttf" || extension == ".otf";
}

/** The font files in `folder`, sorted. On Linux read with opendir: this standard library's
    directory iterator ends the process when memory runs out while it advances. Windows
    needs the wide paths the iterator gives. */
std::vector<std::filesystem::path> fontFilesIn (const std::filesystem::path& folder)
{
	std::vector<std::filesystem::path> files;
	std::error_code error;
	auto add = [&files, &error] (const std::filesystem::path& path) {
		if (isFontFile (path) && std::filesystem::is_regular_file (path, error))
			files.push_back (path);
	};
#ifdef _WIN32
	for (const auto& entry : std::filesystem::directory_iterator (folder, error))
		add (entry.path ());
#else
	std::unique_ptr<DIR, int (*) (DIR*)> directory (opendir (folder.c_str ()), closedir);
	if (!directory)
		return files;
	while (const dirent* entry = readdir (directory.get ()))
		add (folder / entry->d_name);
#endif
	std::sort (files.begin (), files.end ());
	return files;
}

} // namespace

FontFileCollection::FontFileCollection (const std::filesystem::path& folder)
{
	const std::vector<std::filesystem::path> files = fontFilesIn (folder);
	for (const auto& file : files)
		if (auto font = Platform::loadFontFile (file))
			entries.push_back ({font->family, font->style, font->font});
}

FontFacePtr FontFileCollection::find (const std::string& family, int32_t style) const
{
	// best match first: the family in that style, the family, any font in that style, any font
	const Entry* best = nullptr;
	int bestRank = 0;
	for (const auto& entry : entries)
	{
		int rank = (entry.family == family ? 2 : 0) + (entry.style == style ? 1 : 0) + 1;
		if (rank > bestRank)
		{
			best = &entry;
			bestRank = rank;
		}
	}
	return best ? best->face : nullptr;
}

} // namespace VSTGUI
