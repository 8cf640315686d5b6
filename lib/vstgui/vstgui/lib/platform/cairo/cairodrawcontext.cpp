/*
 * Implements the toolkit's drawing operations on a cairo context. The constructor saves the
 * context and applies the scale, and the destructor restores it, so everything drawn in between is
 * undone from the caller's view. Each shape method builds a fresh cairo path and hands it to
 * fillAndStroke, which picks the fill colour, frame colour and line settings from the CDrawContext
 * state. Text measuring and drawing share the font set by getStringWidth, and push/popTranslation
 * nest further save/restore pairs inside the constructor's own.
 */
#include "cairodrawcontext.h"

#include "../../cbitmap.h"
#include "cairographics.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

CairoDrawContext::CairoDrawContext (cairo_t* cairo, double scale)
: CDrawContext (scale), cairo (cairo)
{
	// The save here is balanced by the destructor's restore, so the scale and font options below
	// do not outlive this object.
	cairo_save (cairo);
	cairo_scale (cairo, scale, scale);
	// Text looks the same on screen and in offscreen images: no hinting of outlines or metrics.
	cairo_font_options_t* options = cairo_font_options_create ();
	cairo_font_options_set_antialias (options, CAIRO_ANTIALIAS_GRAY);
	cairo_font_options_set_hint_style (options, CAIRO_HINT_STYLE_NONE);
	cairo_font_options_set_hint_metrics (options, CAIRO_HINT_METRICS_OFF);
	cairo_set_font_options (cairo, options);
	cairo_font_options_destroy (options);
}

CairoDrawContext::~CairoDrawContext () noexcept
{
	cairo_restore (cairo);
}

void CairoDrawContext::setSourceColor (const CColor& color)
{
	cairo_set_source_rgba (cairo, color.red / 255., color.green / 255., color.blue / 255.,
	                       color.alpha / 255.);
}

void CairoDrawContext::fillAndStroke (CDrawStyle style)
{
	// kDrawStroked only strokes, kDrawFilled only fills, and any other style fills with the path
	// kept and then strokes it, so the frame lies on top of the fill.
	if (style != kDrawStroked)
	{
		setSourceColor (fillColor);
		if (style == kDrawFilled)
		{
			// cairo_fill consumes the path, which is why the filled-only case must return before
			// the stroke.
			cairo_fill (cairo);
			return;
		}
		cairo_fill_preserve (cairo);
	}
	setSourceColor (frameColor);
	cairo_set_line_width (cairo, lineWidth);
	// Only kLineCapRound gives round caps; every other cap value is drawn butt.
	cairo_set_line_cap (cairo, lineCap == kLineCapRound ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
	cairo_stroke (cairo);
}

void CairoDrawContext::drawRect (const CRect& rect, CDrawStyle style)
{
	cairo_new_path (cairo);
	cairo_rectangle (cairo, rect.left, rect.top, rect.getWidth (), rect.getHeight ());
	fillAndStroke (style);
}

void CairoDrawContext::roundRectPath (const CRect& rect, CCoord radius)
{
	// The radius is clamped to between 0 and half the shorter side; for a 10 by 4 rectangle with
	// radius 5 it becomes 2, so the corner arcs meet instead of overlapping.
	radius = std::max (0., std::min ({radius, rect.getWidth () / 2., rect.getHeight () / 2.}));
	cairo_new_path (cairo);
	// Four quarter arcs run clockwise on screen from the top-right corner, and each arc joins the
	// previous one with a straight edge.
	cairo_arc (cairo, rect.right - radius, rect.top + radius, radius, -M_PI / 2., 0.);
	cairo_arc (cairo, rect.right - radius, rect.bottom - radius, radius, 0., M_PI / 2.);
	cairo_arc (cairo, rect.left + radius, rect.bottom - radius, radius, M_PI / 2., M_PI);
	cairo_arc (cairo, rect.left + radius, rect.top + radius, radius, M_PI, 1.5 * M_PI);
	cairo_close_path (cairo);
}

void CairoDrawContext::drawRoundRect (const CRect& rect, CCoord radius, CDrawStyle style)
{
	roundRectPath (rect, radius);
	fillAndStroke (style);
}

void CairoDrawContext::fillWithGradient (const CRect& rect, CCoord radius, const CGradient& gradient,
                                         cairo_pattern_t* pattern)
{
	// Each colour stop is added at its start offset along the pattern.
	for (const auto& stop : gradient.getColorStops ())
		cairo_pattern_add_color_stop_rgba (pattern, stop.start, stop.color.red / 255.,
		                                   stop.color.green / 255., stop.color.blue / 255.,
		                                   stop.color.alpha / 255.);
	roundRectPath (rect, radius);
	cairo_set_source (cairo, pattern);
	cairo_fill (cairo);
	// The pattern is destroyed after the fill; cairo_set_source holds its own reference, so the
	// context's source stays valid until it is replaced.
	cairo_pattern_destroy (pattern);
}

void CairoDrawContext::fillLinearGradient (const CRect& rect, CCoord radius,
                                           const CGradient& gradient, const CPoint& start,
                                           const CPoint& end)
{
	fillWithGradient (rect, radius, gradient,
	                  cairo_pattern_create_linear (start.x, start.y, end.x, end.y));
}

void CairoDrawContext::fillRadialGradient (const CRect& rect, CCoord radius,
                                           const CGradient& gradient, const CPoint& center,
                                           CCoord gradientRadius)
{
	// The inner circle has radius 0 at the centre, so the gradient runs outward from the centre
	// point to gradientRadius.
	fillWithGradient (rect, radius, gradient,
	                  cairo_pattern_create_radial (center.x, center.y, 0., center.x, center.y,
	                                               gradientRadius));
}

void CairoDrawContext::drawEllipse (const CRect& rect, CDrawStyle style)
{
	cairo_save (cairo);
	cairo_translate (cairo, rect.getCenter ().x, rect.getCenter ().y);
	cairo_scale (cairo, rect.getWidth () / 2., rect.getHeight () / 2.);
	// The unit circle is built under a translate and scale to the ellipse's half sizes.
	cairo_new_path (cairo);
	cairo_arc (cairo, 0., 0., 1., 0., 2. * M_PI);
	// Restoring before the stroke keeps the built path but drops the ellipse scaling, so the line
	// width is not stretched with the ellipse.
	cairo_restore (cairo);
	fillAndStroke (style);
}

void CairoDrawContext::drawArc (const CPoint& center, CCoord radius, double startAngle,
                                double endAngle)
{
	cairo_new_path (cairo);
	// Angles are in radians and the arc runs toward increasing angles; cairo adds full turns to
	// endAngle while it is below startAngle.
	cairo_arc (cairo, center.x, center.y, radius, startAngle, endAngle);
	// Arcs and lines are only ever stroked, whatever fill colour is set.
	fillAndStroke (kDrawStroked);
}

void CairoDrawContext::drawLine (const CPoint& from, const CPoint& to)
{
	cairo_new_path (cairo);
	cairo_move_to (cairo, from.x, from.y);
	cairo_line_to (cairo, to.x, to.y);
	fillAndStroke (kDrawStroked);
}

void CairoDrawContext::drawPolyline (const std::vector<CPoint>& points, bool closed,
                                     CDrawStyle style)
{
	if (points.empty ())
		return;
	cairo_new_path (cairo);
	for (const CPoint& point : points)
		cairo_line_to (cairo, point.x, point.y);
	if (closed)
		cairo_close_path (cairo);
	// An open polyline is only stroked even when a filled style is asked for.
	fillAndStroke (closed ? style : kDrawStroked);
}

void CairoDrawContext::drawBitmap (const CBitmap& bitmap, const CRect& dest, const CPoint& offset)
{
	const CBitmap::Variant variant = bitmap.getBestVariant (getScaleFactor ());
	cairo_save (cairo);
	cairo_new_path (cairo);
	cairo_rectangle (cairo, dest.left, dest.top, dest.getWidth (), dest.getHeight ());
	// The clip keeps the painted surface inside dest; the restore below removes it again.
	cairo_clip (cairo);
	// the variant's pixels at the bitmap's size: one device pixel each at its own scale
	cairo_translate (cairo, dest.left - offset.x, dest.top - offset.y);
	// The variant is shrunk by its own scale factor. A variant of scale 2 that is 200 pixels wide
	// covers 100 units, which is the bitmap's size, and the context scale then maps it to device
	// pixels.
	cairo_scale (cairo, 1. / variant.scaleFactor, 1. / variant.scaleFactor);
	cairo_set_source_surface (cairo, static_cast<const CairoBitmap*> (variant.bitmap)->getSurface (), 0., 0.);
	// A smoothing filter is used because variant pixels rarely land on device pixels exactly.
	cairo_pattern_set_filter (cairo_get_source (cairo), CAIRO_FILTER_GOOD);
	cairo_paint (cairo);
	cairo_restore (cairo);
}

CCoord CairoDrawContext::getStringWidth (const UTF8String& text)
{
	// A platform font face is used when the font has one. Otherwise cairo picks a face by name
	// with slant and weight from the style bits. Either way the face and size stay set on the
	// context for drawString.
	if (auto face = static_cast<const CairoFont*> (font.getPlatformFont ()))
		cairo_set_font_face (cairo, face->getFace ());
	else
		cairo_select_font_face (
		    cairo, font.getName ().c_str (),
		    font.getStyle () & kItalicFace ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
		    font.getStyle () & kBoldFace ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
	cairo_set_font_size (cairo, font.getSize ());
	cairo_text_extents_t textExtents;
	cairo_text_extents (cairo, text.data (), &textExtents);
	// The advance, not the ink width, is returned, so it is where the next text would start after
	// cairo_show_text.
	return textExtents.x_advance;
}

void CairoDrawContext::drawString (const UTF8String& text, const CRect& rect, CHoriTxtAlign align)
{
	if (text.empty ())
		return;
	cairo_save (cairo);
	cairo_new_path (cairo);
	cairo_rectangle (cairo, rect.left, rect.top, rect.getWidth (), rect.getHeight ());
	cairo_clip (cairo);
	// This call must come before cairo_font_extents, because it is what sets the font face and
	// size those extents are read from.
	const CCoord advance = getStringWidth (text);
	cairo_font_extents_t fontExtents;
	cairo_font_extents (cairo, &fontExtents);
	// textOrigin turns the advance, ascent and descent into the baseline start point for the
	// requested alignment within rect.
	const CPoint origin = textOrigin (rect, align, advance, fontExtents.ascent, fontExtents.descent);

	setSourceColor (fontColor);
	cairo_move_to (cairo, origin.x, origin.y);
	cairo_show_text (cairo, text.data ());
	// The restore removes the clip and font set above.
	cairo_restore (cairo);
}

void CairoDrawContext::pushTranslation (const CPoint& offset)
{
	// Each push saves the cairo state, so it must be matched by exactly one popTranslation; that
	// restore also drops any other state changed since the push.
	cairo_save (cairo);
	cairo_translate (cairo, offset.x, offset.y);
}

void CairoDrawContext::popTranslation ()
{
	cairo_restore (cairo);
}

} // namespace VSTGUI
