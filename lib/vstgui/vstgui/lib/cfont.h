#pragma once

#include "vstguibase.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

class IPlatformFont;

enum CTxtFace : int32_t
{
	kNormalFace = 0,
	kBoldFace = 1 << 1,
	kItalicFace = 1 << 2,
};

using FontFacePtr = std::shared_ptr<IPlatformFont>;

/** A font: family name, size in points and style (CTxtFace bits), with the platform's face
    that draws it when one was found among the shipped font files. */
class CFontDesc
{
public:
	CFontDesc (std::string name = "DejaVu Sans", CCoord size = 12., int32_t style = kNormalFace,
	           FontFacePtr face = nullptr);

	const std::string& getName () const { return name; }
	CCoord getSize () const { return size; }
	int32_t getStyle () const { return style; }
	/** The face to draw with, or null to let the platform pick one by name and style. */
	IPlatformFont* getPlatformFont () const { return face.get (); }

private:
	std::string name;
	CCoord size;
	int32_t style;
	FontFacePtr face;
};

/** The fonts in the font files (.ttf, .otf) of one folder, found by family name and style. */
class FontFileCollection
{
public:
	explicit FontFileCollection (const std::filesystem::path& folder);

	/** The face that best matches the family and style, in this order: the family in that
	    style, the family in another style, another family in that style, any font. So a font
	    the folder lacks is still drawn with one it has. Null when the folder has no font. */
	FontFacePtr find (const std::string& family, int32_t style) const;

private:
	struct Entry
	{
		std::string family;
		int32_t style;
		FontFacePtr face;
	};
	std::vector<Entry> entries;
};

} // namespace VSTGUI
