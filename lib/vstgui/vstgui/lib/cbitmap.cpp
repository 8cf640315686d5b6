#include "cbitmap.h"

namespace VSTGUI {

std::shared_ptr<CBitmap> CBitmap::loadPNG (const std::string& path)
{
	cairo_surface_t* surface = cairo_image_surface_create_from_png (path.c_str ());
	if (cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		return nullptr;
	}
	return std::make_shared<CBitmap> (surface);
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
