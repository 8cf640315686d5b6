#include "cbitmap.h"

#include <memory>

namespace VSTGUI {

std::shared_ptr<CBitmap> CBitmap::loadPNG (const std::string& path)
{
	cairo_surface_t* surface = cairo_image_surface_create_from_png (path.c_str ());
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		return nullptr;
	}
	// Destroyed here if the bitmap cannot be made (out of memory).
	std::unique_ptr<cairo_surface_t, decltype (&cairo_surface_destroy)> owned (surface,
	                                                                          cairo_surface_destroy);
	auto bitmap = std::make_shared<CBitmap> (owned.get ());
	owned.release ();
	return bitmap;
}

CBitmap::CBitmap (cairo_surface_t* imageSurface) : surface (imageSurface) {}

CBitmap::~CBitmap ()
{
	cairo_surface_destroy (surface);
}

CCoord CBitmap::getWidth () const
{
	return cairo_image_surface_get_width (surface);
}

CCoord CBitmap::getHeight () const
{
	return cairo_image_surface_get_height (surface);
}

} // namespace VSTGUI
