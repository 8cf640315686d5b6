#pragma once

#include "crect.h"

#include <cairo.h>
#include <memory>
#include <string>

namespace VSTGUI {

/** An image held in memory as a cairo image surface. */
class CBitmap
{
public:
	/** Reads a PNG file; null when the file is missing or not a readable PNG. */
	static std::shared_ptr<CBitmap> loadPNG (const std::string& path);

	explicit CBitmap (cairo_surface_t* imageSurface);
	~CBitmap ();
	CBitmap (const CBitmap&) = delete;
	CBitmap& operator= (const CBitmap&) = delete;

	CCoord getWidth () const;
	CCoord getHeight () const;
	cairo_surface_t* getSurface () const { return surface; }

private:
	cairo_surface_t* surface;
};

} // namespace VSTGUI
