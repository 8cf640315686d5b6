// The Linux graphics: cairo images and FreeType faces behind the toolkit's platform
// interfaces (iplatformgraphics.h).
#pragma once

#include "../iplatformgraphics.h"

#include <cairo.h>

namespace VSTGUI {

/** An image as a cairo image surface. */
class CairoBitmap : public IPlatformBitmap
{
public:
	explicit CairoBitmap (cairo_surface_t* imageSurface) : surface (imageSurface) {}
	~CairoBitmap () noexcept override { cairo_surface_destroy (surface); }
	CairoBitmap (const CairoBitmap&) = delete;
	CairoBitmap& operator= (const CairoBitmap&) = delete;

	CPoint getSize () const override;
	cairo_surface_t* getSurface () const { return surface; }

private:
	cairo_surface_t* surface;
};

/** A font file's face for cairo. The face is never released: cairo may hold on to it beyond
    every editor (and beyond the life of a plug-in module that loaded it), so releasing it
    must never need code of ours. */
class CairoFont : public IPlatformFont
{
public:
	explicit CairoFont (cairo_font_face_t* face) : face (face) {}
	cairo_font_face_t* getFace () const { return face; }

private:
	cairo_font_face_t* face;
};

} // namespace VSTGUI
