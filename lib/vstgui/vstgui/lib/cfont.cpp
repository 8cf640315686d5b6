#include "cfont.h"

#include <algorithm>
#include <cairo-ft.h>
#include <dirent.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace VSTGUI {

CFontDesc::CFontDesc (std::string name, CCoord size, int32_t style, FontFacePtr face)
: name (std::move (name)), size (size), style (style), face (std::move (face))
{
}

namespace {

// One FreeType library for the process, never freed, like the faces made from it below.
FT_Library freeTypeLibrary ()
{
	static FT_Library library = [] {
		FT_Library created = nullptr;
		return FT_Init_FreeType (&created) == 0 ? created : nullptr;
	}();
	return library;
}

struct LoadedFont
{
	std::string family;
	int32_t style;
	cairo_font_face_t* face;
};

/** Opens a font file once per process and keeps its face for good: cairo may hold on to a
    face beyond every editor (and beyond the life of a plug-in module that loaded it), so
    releasing it must never need code of ours. Null when the file is no usable font. */
const LoadedFont* loadFontFile (const std::string& path)
{
	static std::map<std::string, std::optional<LoadedFont>> fonts;
	if (auto it = fonts.find (path); it != fonts.end ())
		return it->second ? &*it->second : nullptr;
	FT_Face ftFace = nullptr;
	if (!freeTypeLibrary () || FT_New_Face (freeTypeLibrary (), path.c_str (), 0, &ftFace) != 0)
	{
		fonts[path] = std::nullopt;
		return nullptr;
	}
	int32_t style = kNormalFace;
	if (ftFace->style_flags & FT_STYLE_FLAG_BOLD)
		style |= kBoldFace;
	if (ftFace->style_flags & FT_STYLE_FLAG_ITALIC)
		style |= kItalicFace;
	// Entered only when made: a file whose loading ran out of memory is tried again.
	LoadedFont font {ftFace->family_name ? ftFace->family_name : "", style,
	                 cairo_ft_font_face_create_for_ft_face (ftFace, 0)};
	return &*(fonts[path] = std::move (font));
}

bool isFontFile (const std::filesystem::path& path)
{
	auto extension = path.extension ().string ();
	std::transform (extension.begin (), extension.end (), extension.begin (),
	                [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
	return extension == ".ttf" || extension == ".otf";
}

/** The font files in `folder`. Read with opendir: this standard library's directory
    iterator ends the process when memory runs out while it advances. */
std::vector<std::string> fontFilesIn (const std::string& folder)
{
	std::vector<std::string> files;
	std::unique_ptr<DIR, int (*) (DIR*)> directory (opendir (folder.c_str ()), closedir);
	if (!directory)
		return files;
	while (const dirent* entry = readdir (directory.get ()))
	{
		const std::filesystem::path path = std::filesystem::path (folder) / entry->d_name;
		std::error_code error;
		if (isFontFile (path) && std::filesystem::is_regular_file (path, error))
			files.push_back (path.string ());
	}
	std::sort (files.begin (), files.end ());
	return files;
}

} // namespace

FontFileCollection::FontFileCollection (const std::string& folder)
{
	const std::vector<std::string> files = fontFilesIn (folder);
	for (const auto& file : files)
		if (auto font = loadFontFile (file))
			entries.push_back ({font->family, font->style,
			                    FontFacePtr (cairo_font_face_reference (font->face),
			                                 cairo_font_face_destroy)});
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
