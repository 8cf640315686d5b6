// What each platform's graphics provide to the toolkit: images read from PNG files, fonts
// read from font files and the width of text in them, and drawing into a PixelImage. The drawing operations themselves are
// CDrawContext's. Linux: cairo (platform/cairo); Windows: Direct2D, DirectWrite and WIC
// (platform/win32).
#pragma once

#include "../cfont.h"
#include "../crect.h"
#include "../cstring.h"
#include "../pixelimage.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace VSTGUI {

/** An image as the platform's graphics hold it. */
class IPlatformBitmap
{
public:
	virtual ~IPlatformBitmap () noexcept = default;
	/** Width and height in pixels. */
	virtual CPoint getSize () const = 0;
};

/** A font face as the platform's graphics hold it, for CFontDesc. */
class IPlatformFont
{
public:
	virtual ~IPlatformFont () noexcept = default;
};

/** A font file's face with its family name and style (CTxtFace bits). */
struct PlatformFontFile
{
	std::string family;
	int32_t style;
	std::shared_ptr<IPlatformFont> font;
};

namespace Platform {

/** Reads a PNG file; null when it is missing or no readable PNG. */
std::shared_ptr<IPlatformBitmap> loadPNG (const std::filesystem::path& file);

/** The face of a font file (.ttf, .otf), loaded once while the module is loaded, for the
    toolkit alone (nothing is installed in the system). Null when the file is no usable font. */
const PlatformFontFile* loadFontFile (const std::filesystem::path& file);

/** The width of one line of `text` in `font`, as drawString places it. */
CCoord getStringWidth (const CFontDesc& font, const UTF8String& text);

/** Draws with `draw` into a new image of `size` times `scale` pixels, on a context whose
    coordinates are enlarged by `scale`. Null when the image cannot be made. */
std::unique_ptr<PixelImage> renderImage (const CPoint& size, double scale,
                                         const std::function<void (CDrawContext&)>& draw);

} // namespace Platform
} // namespace VSTGUI
