#include "cairographics.h"

#include "cairodrawcontext.h"

#include <algorithm>
#include <cairo-ft.h>
#include <cmath>
#include <dlfcn.h>
#include <map>
#include <optional>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace VSTGUI {

namespace {

/** Keeps cairo, and with it pixman and FreeType, loaded for the rest of the process once a
    module holding this toolkit is loaded: cairo keeps caches of the fonts the toolkit made,
    and pixman allocates at load what it never frees when it is unloaded, so unloading them
    with a plug-in module is not supported by them. */
struct GraphicsLibrariesStayLoaded
{
	GraphicsLibrariesStayLoaded ()
	{
		Dl_info info {};
		if (dladdr (reinterpret_cast<void*> (&cairo_version), &info) && info.dli_fname)
			dlopen (info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
	}
} graphicsLibrariesStayLoaded;

// One FreeType library for the process, never freed, like the faces made from it below.
FT_Library freeTypeLibrary ()
{
	static FT_Library library = [] {
		FT_Library created = nullptr;
		return FT_Init_FreeType (&created) == 0 ? created : nullptr;
	}();
	return library;
}

std::unique_ptr<PixelImage> imageOf (cairo_surface_t* surface)
{
	cairo_surface_flush (surface);
	const int width = cairo_image_surface_get_width (surface);
	const int height = cairo_image_surface_get_height (surface);
	const int stride = cairo_image_surface_get_stride (surface);
	const unsigned char* data = cairo_image_surface_get_data (surface);
	auto image = std::make_unique<PixelImage> (width, height);
	for (int y = 0; y < height; ++y)
		std::copy_n (reinterpret_cast<const uint32_t*> (data + y * stride), width,
		             image->data () + size_t (y) * size_t (width));
	return image;
}

} // namespace

CPoint CairoBitmap::getSize () const
{
	return {static_cast<CCoord> (cairo_image_surface_get_width (surface)),
	        static_cast<CCoord> (cairo_image_surface_get_height (surface))};
}

std::shared_ptr<IPlatformBitmap> Platform::loadPNG (const std::filesystem::path& file)
{
	cairo_surface_t* surface = cairo_image_surface_create_from_png (file.c_str ());
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		return nullptr;
	}
	// Destroyed here if the bitmap cannot be made (out of memory).
	std::unique_ptr<cairo_surface_t, decltype (&cairo_surface_destroy)> owned (surface,
	                                                                          cairo_surface_destroy);
	auto bitmap = std::make_shared<CairoBitmap> (owned.get ());
	owned.release ();
	return bitmap;
}

const PlatformFontFile* Platform::loadFontFile (const std::filesystem::path& file)
{
	// Entries go when the module is unloaded; their cairo faces are kept for good (CairoFont).
	static std::map<std::filesystem::path, std::optional<PlatformFontFile>> fonts;
	if (auto it = fonts.find (file); it != fonts.end ())
		return it->second ? &*it->second : nullptr;
	FT_Face ftFace = nullptr;
	if (!freeTypeLibrary () || FT_New_Face (freeTypeLibrary (), file.c_str (), 0, &ftFace) != 0)
	{
		fonts[file] = std::nullopt;
		return nullptr;
	}
	int32_t style = kNormalFace;
	if (ftFace->style_flags & FT_STYLE_FLAG_BOLD)
		style |= kBoldFace;
	if (ftFace->style_flags & FT_STYLE_FLAG_ITALIC)
		style |= kItalicFace;
	// Entered only when made: a file whose loading ran out of memory is tried again.
	PlatformFontFile font {ftFace->family_name ? ftFace->family_name : "", style,
	                       std::make_shared<CairoFont> (cairo_ft_font_face_create_for_ft_face (ftFace, 0))};
	return &*(fonts[file] = std::move (font));
}

std::unique_ptr<PixelImage> Platform::renderImage (const CPoint& size, double scale,
                                                   const std::function<void (CDrawContext&)>& draw)
{
	cairo_surface_t* surface = cairo_image_surface_create (
	    CAIRO_FORMAT_ARGB32, static_cast<int> (std::round (size.x * scale)),
	    static_cast<int> (std::round (size.y * scale)));
	std::unique_ptr<PixelImage> image;
	if (cairo_surface_status (surface) == CAIRO_STATUS_SUCCESS)
	{
		cairo_t* cairo = cairo_create (surface);
		{
			CairoDrawContext context (cairo, scale);
			draw (context);
		}
		cairo_destroy (cairo);
		image = imageOf (surface);
	}
	cairo_surface_destroy (surface);
	return image;
}

CCoord Platform::getStringWidth (const CFontDesc& font, const UTF8String& text)
{
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, 1, 1);
	cairo_t* cairo = cairo_create (surface);
	CCoord width = 0.;
	{
		CairoDrawContext context (cairo);
		context.setFont (font);
		width = context.getStringWidth (text);
	}
	cairo_destroy (cairo);
	cairo_surface_destroy (surface);
	return width;
}

std::unique_ptr<PixelImage> PixelImage::readPNG (const std::filesystem::path& file)
{
	cairo_surface_t* surface = cairo_image_surface_create_from_png (file.c_str ());
	std::unique_ptr<PixelImage> image;
	if (cairo_surface_status (surface) == CAIRO_STATUS_SUCCESS)
	{
		if (cairo_image_surface_get_format (surface) == CAIRO_FORMAT_ARGB32)
			image = imageOf (surface);
		else
		{
			// RGB24 and others: drawn onto an ARGB32 surface of the same size
			cairo_surface_t* argb = cairo_image_surface_create (
			    CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width (surface),
			    cairo_image_surface_get_height (surface));
			cairo_t* cairo = cairo_create (argb);
			cairo_set_source_surface (cairo, surface, 0, 0);
			cairo_paint (cairo);
			cairo_destroy (cairo);
			image = imageOf (argb);
			cairo_surface_destroy (argb);
		}
	}
	cairo_surface_destroy (surface);
	return image;
}

bool PixelImage::encodePNG (std::string& bytes) const
{
	const int stride = cairo_format_stride_for_width (CAIRO_FORMAT_ARGB32, width);
	std::vector<unsigned char> rows (size_t (stride) * size_t (height));
	for (int y = 0; y < height; ++y)
		std::copy_n (data () + size_t (y) * size_t (width), width,
		             reinterpret_cast<uint32_t*> (rows.data () + size_t (y) * size_t (stride)));
	cairo_surface_t* surface = cairo_image_surface_create_for_data (rows.data (), CAIRO_FORMAT_ARGB32,
	                                                                width, height, stride);
	bytes.clear ();
	const auto append = [] (void* closure, const unsigned char* data, unsigned int length) {
		static_cast<std::string*> (closure)->append (reinterpret_cast<const char*> (data), length);
		return CAIRO_STATUS_SUCCESS;
	};
	const bool encoded = cairo_surface_write_to_png_stream (surface, append, &bytes) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy (surface);
	return encoded;
}

} // namespace VSTGUI
