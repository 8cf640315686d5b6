#include "cfont.h"

#include "platform/iplatformgraphics.h"

#include <algorithm>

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

} // namespace

FontFileCollection::FontFileCollection (const std::filesystem::path& folder)
{
	std::error_code error;
	if (!std::filesystem::is_directory (folder, error))
		return;
	std::vector<std::filesystem::path> files;
	for (const auto& entry : std::filesystem::directory_iterator (folder, error))
		if (entry.is_regular_file (error) && isFontFile (entry.path ()))
			files.push_back (entry.path ());
	std::sort (files.begin (), files.end ());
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
