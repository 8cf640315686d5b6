#include "cfont.h"

#include <algorithm>
#include <cairo-ft.h>
#include <filesystem>
#include <map>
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
	auto& entry = fonts[path];
	FT_Face ftFace = nullptr;
	if (!freeTypeLibrary () || FT_New_Face (freeTypeLibrary (), path.c_str (), 0, &ftFace) != 0)
		return nullptr;
	int32_t style = kNormalFace;
	if (ftFace->style_flags & FT_STYLE_FLAG_BOLD)
		style |= kBoldFace;
	if (ftFace->style_flags & FT_STYLE_FLAG_ITALIC)
		style |= kItalicFace;
	entry = LoadedFont {ftFace->family_name ? ftFace->family_name : "", style,
	                    cairo_ft_font_face_create_for_ft_face (ftFace, 0)};
	return &*entry;
}

bool isFontFile (const std::filesystem::path& path)
{
	auto extension = path.extension ().string ();
	std::transform (extension.begin (), extension.end (), extension.begin (),
	                [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
	return extension == ".ttf" || extension == ".otf";
}

} // namespace

FontFileCollection::FontFileCollection (const std::string& folder)
{
	std::error_code error;
	if (!std::filesystem::is_directory (folder, error))
		return;
	std::vector<std::string> files;
	for (const auto& entry : std::filesystem::directory_iterator (folder, error))
		if (entry.is_regular_file (error) && isFontFile (entry.path ()))
			files.push_back (entry.path ().string ());
	std::sort (files.begin (), files.end ());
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
