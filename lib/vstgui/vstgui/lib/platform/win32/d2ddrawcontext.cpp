/*
 * Implements the toolkit's drawing operations on a Direct2D render target. The constructor puts a
 * scale in front of the target's transform and the destructor puts the old transform back, while
 * push/popTranslation keep a stack of earlier transforms. Shapes are drawn through fillAndStroke,
 * which takes one callback to fill and one to stroke. Brushes are made fresh for each call, a
 * round-cap stroke style is made once and kept, and Direct2D bitmaps are kept per platform bitmap
 * for the life of the context. Any failed creation of a brush, path, gradient or bitmap makes that
 * drawing call draw nothing.
 */
#include "d2ddrawcontext.h"

#include "../../cbitmap.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

constexpr double kPi = 3.14159265358979323846;

D2D1_POINT_2F point (const CPoint& p)
{
	return D2D1::Point2F (static_cast<FLOAT> (p.x), static_cast<FLOAT> (p.y));
}

D2D1_RECT_F rectangle (const CRect& r)
{
	return D2D1::RectF (static_cast<FLOAT> (r.left), static_cast<FLOAT> (r.top),
	                    static_cast<FLOAT> (r.right), static_cast<FLOAT> (r.bottom));
}

// Point at `angle` radians on the circle; with y pointing down, growing angles turn clockwise on
// screen.
CPoint onCircle (const CPoint& center, CCoord radius, double angle)
{
	return {center.x + radius * std::cos (angle), center.y + radius * std::sin (angle)};
}

} // namespace

D2DDrawContext::D2DDrawContext (ID2D1RenderTarget* target, double scale)
: CDrawContext (scale), target (target)
{
	target->GetTransform (&initialTransform);
	// Multiplying Scale on the left applies it to drawing coordinates before the target's own
	// transform, so drawing units are scaled first and then placed as the caller had set.
	target->SetTransform (D2D1::Matrix3x2F::Scale (static_cast<FLOAT> (scale), static_cast<FLOAT> (scale)) *
	                      *D2D1::Matrix3x2F::ReinterpretBaseType (&initialTransform));
	target->SetAntialiasMode (D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
	target->SetTextAntialiasMode (D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
}

D2DDrawContext::~D2DDrawContext () noexcept
{
	target->SetTransform (initialTransform);
}

ComPtr<ID2D1SolidColorBrush> D2DDrawContext::brush (const CColor& color)
{
	ComPtr<ID2D1SolidColorBrush> result;
	// A new brush is made for every call; a failed creation leaves the result null, and every
	// caller then skips that drawing.
	target->CreateSolidColorBrush (D2D1::ColorF (color.red / 255.f, color.green / 255.f,
	                                             color.blue / 255.f, color.alpha / 255.f),
	                               &result);
	return result;
}

ID2D1StrokeStyle* D2DDrawContext::strokeStyle ()
{
	// A null stroke style gives Direct2D's default flat caps. Any cap other than kLineCapButt gets
	// round caps.
	if (lineCap == kLineCapButt)
		return nullptr;
	// The round-cap style is made on first need and kept in roundCaps; if making it fails, null is
	// returned and the default caps are used.
	if (!roundCaps)
		Win32Graphics::d2dFactory ()->CreateStrokeStyle (
		    D2D1::StrokeStyleProperties (D2D1_CAP_STYLE_ROUND, D2D1_CAP_STYLE_ROUND,
		                                 D2D1_CAP_STYLE_ROUND),
		    nullptr, 0, &roundCaps);
	return roundCaps.Get ();
}

template <typename Fill, typename Stroke>
void D2DDrawContext::fillAndStroke (CDrawStyle style, Fill&& fill, Stroke&& stroke)
{
	// The fill runs before the stroke so the frame lies on top. kDrawStroked skips the fill,
	// kDrawFilled skips the stroke, and any other style does both.
	if (style != kDrawStroked)
		if (auto fillBrush = brush (fillColor))
			fill (fillBrush.Get ());
	if (style != kDrawFilled)
		if (auto frameBrush = brush (frameColor))
			stroke (frameBrush.Get (), static_cast<FLOAT> (lineWidth), strokeStyle ());
}

void D2DDrawContext::fillAndStrokeGeometry (ID2D1Geometry* geometry, CDrawStyle style)
{
	fillAndStroke (
	    style, [&] (ID2D1Brush* b) { target->FillGeometry (geometry, b); },
	    [&] (ID2D1Brush* b, FLOAT width, ID2D1StrokeStyle* stroke) {
		    target->DrawGeometry (geometry, b, width, stroke);
	    });
}

void D2DDrawContext::drawRect (const CRect& rect, CDrawStyle style)
{
	const D2D1_RECT_F r = rectangle (rect);
	fillAndStroke (
	    style, [&] (ID2D1Brush* b) { target->FillRectangle (r, b); },
	    [&] (ID2D1Brush* b, FLOAT width, ID2D1StrokeStyle* stroke) {
		    target->DrawRectangle (r, b, width, stroke);
	    });
}

void D2DDrawContext::drawRoundRect (const CRect& rect, CCoord radius, CDrawStyle style)
{
	// The radius is capped at half the width and half the height; a 10 by 4 rectangle with radius
	// 5 gets radius 2.
	radius = std::min ({radius, rect.getWidth () / 2., rect.getHeight () / 2.});
	const auto r = D2D1::RoundedRect (rectangle (rect), static_cast<FLOAT> (radius),
	                                  static_cast<FLOAT> (radius));
	fillAndStroke (
	    style, [&] (ID2D1Brush* b) { target->FillRoundedRectangle (r, b); },
	    [&] (ID2D1Brush* b, FLOAT width, ID2D1StrokeStyle* stroke) {
		    target->DrawRoundedRectangle (r, b, width, stroke);
	    });
}

ComPtr<ID2D1GradientStopCollection> D2DDrawContext::gradientStops (const CGradient& gradient)
{
	std::vector<D2D1_GRADIENT_STOP> stops;
	// Offsets are the stops' start values, and colours are scaled from 0–255 to 0–1.
	for (const auto& stop : gradient.getColorStops ())
		stops.push_back (D2D1::GradientStop (
		    static_cast<FLOAT> (stop.start),
		    D2D1::ColorF (stop.color.red / 255.f, stop.color.green / 255.f, stop.color.blue / 255.f,
		                  stop.color.alpha / 255.f)));
	ComPtr<ID2D1GradientStopCollection> collection;
	// With no stops, no collection is made and null is returned, so both gradient fills draw
	// nothing.
	if (!stops.empty ())
		target->CreateGradientStopCollection (stops.data (), static_cast<UINT32> (stops.size ()), &collection);
	return collection;
}

void D2DDrawContext::fillRoundRect (const CRect& rect, CCoord radius, ID2D1Brush* fillBrush)
{
	// The radius is clamped to between 0 and half the shorter side, and a radius of 0 fills a
	// plain rectangle.
	radius = std::max (0., std::min ({radius, rect.getWidth () / 2., rect.getHeight () / 2.}));
	if (radius > 0.)
		target->FillRoundedRectangle (D2D1::RoundedRect (rectangle (rect), static_cast<FLOAT> (radius),
		                                                 static_cast<FLOAT> (radius)),
		                              fillBrush);
	else
		target->FillRectangle (rectangle (rect), fillBrush);
}

void D2DDrawContext::fillLinearGradient (const CRect& rect, CCoord radius, const CGradient& gradient,
                                         const CPoint& start, const CPoint& end)
{
	ComPtr<ID2D1LinearGradientBrush> gradientBrush;
	if (auto stops = gradientStops (gradient))
		if (SUCCEEDED (target->CreateLinearGradientBrush (
		        D2D1::LinearGradientBrushProperties (point (start), point (end)), stops.Get (), &gradientBrush)))
			fillRoundRect (rect, radius, gradientBrush.Get ());
}

void D2DDrawContext::fillRadialGradient (const CRect& rect, CCoord radius, const CGradient& gradient,
                                         const CPoint& center, CCoord gradientRadius)
{
	ComPtr<ID2D1RadialGradientBrush> gradientBrush;
	const auto size = static_cast<FLOAT> (gradientRadius);
	if (auto stops = gradientStops (gradient))
		if (SUCCEEDED (target->CreateRadialGradientBrush (
		        D2D1::RadialGradientBrushProperties (point (center), D2D1::Point2F (), size, size),
		        stops.Get (), &gradientBrush)))
			fillRoundRect (rect, radius, gradientBrush.Get ());
}

void D2DDrawContext::drawEllipse (const CRect& rect, CDrawStyle style)
{
	const auto e = D2D1::Ellipse (point (rect.getCenter ()), static_cast<FLOAT> (rect.getWidth () / 2.),
	                              static_cast<FLOAT> (rect.getHeight () / 2.));
	fillAndStroke (
	    style, [&] (ID2D1Brush* b) { target->FillEllipse (e, b); },
	    [&] (ID2D1Brush* b, FLOAT width, ID2D1StrokeStyle* stroke) {
		    target->DrawEllipse (e, b, width, stroke);
	    });
}

void D2DDrawContext::drawArc (const CPoint& center, CCoord radius, double startAngle,
                              double endAngle)
{
	// endAngle is raised by full turns until it is not below startAngle, so the arc always runs
	// toward growing angles; equal angles give a single piece of zero length.
	while (endAngle < startAngle)
		endAngle += 2. * kPi;
	ComPtr<ID2D1PathGeometry> path;
	ComPtr<ID2D1GeometrySink> sink;
	if (FAILED (Win32Graphics::d2dFactory ()->CreatePathGeometry (&path)) || FAILED (path->Open (&sink)))
		return;
	sink->BeginFigure (point (onCircle (center, radius, startAngle)), D2D1_FIGURE_BEGIN_HOLLOW);
	// Cubic Bézier pieces of at most a quarter turn, as cairo draws arcs (and as Wine's
	// Direct2D, which lacks arc segments, can draw them too).
	const int pieces = std::max (1, static_cast<int> (std::ceil ((endAngle - startAngle) / (kPi / 2.))));
	const double step = (endAngle - startAngle) / pieces;
	// A handle length of 4/3·r·tan(step/4) makes each cubic approximate its circular arc; for a
	// quarter turn that is about 0.552·r.
	const double handle = radius * 4. / 3. * std::tan (step / 4.);
	for (int piece = 0; piece < pieces; ++piece)
	{
		const double from = startAngle + piece * step, to = from + step;
		const CPoint start = onCircle (center, radius, from), end = onCircle (center, radius, to);
		// Each control point lies along the tangent (−sin, cos) at its end of the piece: forward
		// from the start point and backward from the end point.
		sink->AddBezier (D2D1::BezierSegment (
		    point ({start.x - handle * std::sin (from), start.y + handle * std::cos (from)}),
		    point ({end.x + handle * std::sin (to), end.y - handle * std::cos (to)}), point (end)));
	}
	sink->EndFigure (D2D1_FIGURE_END_OPEN);
	if (SUCCEEDED (sink->Close ()))
		fillAndStrokeGeometry (path.Get (), kDrawStroked);
}

void D2DDrawContext::drawLine (const CPoint& from, const CPoint& to)
{
	// A line is only stroked, with the frame colour, width and caps.
	if (auto frameBrush = brush (frameColor))
		target->DrawLine (point (from), point (to), frameBrush.Get (), static_cast<FLOAT> (lineWidth),
		                  strokeStyle ());
}

void D2DDrawContext::drawPolyline (const std::vector<CPoint>& points, bool closed, CDrawStyle style)
{
	if (points.empty ())
		return;
	ComPtr<ID2D1PathGeometry> path;
	ComPtr<ID2D1GeometrySink> sink;
	if (FAILED (Win32Graphics::d2dFactory ()->CreatePathGeometry (&path)) || FAILED (path->Open (&sink)))
		return;
	// A closed polyline begins as a filled figure so that it can be filled; an open one begins
	// hollow and is only stroked.
	sink->BeginFigure (point (points.front ()),
	                   closed ? D2D1_FIGURE_BEGIN_FILLED : D2D1_FIGURE_BEGIN_HOLLOW);
	// A single point makes a figure with no segments.
	for (size_t i = 1; i < points.size (); ++i)
		sink->AddLine (point (points[i]));
	sink->EndFigure (closed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
	if (SUCCEEDED (sink->Close ()))
		fillAndStrokeGeometry (path.Get (), closed ? style : kDrawStroked);
}

ID2D1Bitmap* D2DDrawContext::bitmapOf (const IPlatformBitmap* platformBitmap)
{
	// The platform bitmap is taken to be a WICBitmapImage.
	auto image = static_cast<const WICBitmapImage*> (platformBitmap);
	// The Direct2D bitmap is cached by pointer for the life of this context. If creation fails,
	// the entry stays null and creation is tried again on the next call.
	auto& entry = bitmaps[image];
	if (!entry)
		target->CreateBitmapFromWicBitmap (image->getBitmap (), nullptr, &entry);
	return entry.Get ();
}

void D2DDrawContext::drawBitmap (const CBitmap& bitmap, const CRect& dest, const CPoint& offset)
{
	const CBitmap::Variant variant = bitmap.getBestVariant (getScaleFactor ());
	ID2D1Bitmap* d2dBitmap = bitmapOf (variant.bitmap);
	if (!d2dBitmap)
		return;
	// the part of the bitmap inside dest, at the bitmap's size
	const CRect part (offset.x, offset.y, std::min (offset.x + dest.getWidth (), bitmap.getWidth ()),
	                  std::min (offset.y + dest.getHeight (), bitmap.getHeight ()));
	// Nothing is drawn when no part of the bitmap lies at the offset.
	if (part.isEmpty ())
		return;
	// The drawn area has the part's size and starts at dest's top-left, so the bitmap is never
	// stretched.
	const CRect drawn (dest.left, dest.top, dest.left + part.getWidth (), dest.top + part.getHeight ());
	const double f = variant.scaleFactor;
	// The source rectangle is the part scaled into the variant's pixels. With factor 2, the
	// example part 80–100 is read from pixels 160–200.
	target->DrawBitmap (d2dBitmap, rectangle (drawn), 1.f, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR,
	                    rectangle (CRect (part.left * f, part.top * f, part.right * f, part.bottom * f)));
}

void D2DDrawContext::drawString (const UTF8String& text, const CRect& rect, CHoriTxtAlign align)
{
	if (text.empty ())
		return;
	Win32Graphics::GlyphLine line;
	auto fontBrush = brush (fontColor);
	// layOutLine fills `line` with glyphs, advances, the face and the total width; drawing stops
	// when that fails or the brush cannot be made.
	if (!fontBrush || !Win32Graphics::layOutLine (font, text.getString (), line))
		return;
	const DWRITE_FONT_METRICS& fontMetrics = line.face->getMetrics ();
	// The face's metrics are in design units; at size 12 and 2048 units per em, an ascent of 1854
	// becomes about 10.9.
	const double toPixels = font.getSize () / fontMetrics.designUnitsPerEm;
	const CPoint origin = textOrigin (rect, align, line.width, fontMetrics.ascent * toPixels,
	                                  fontMetrics.descent * toPixels);

	DWRITE_GLYPH_RUN run {};
	run.fontFace = line.face->getFace ();
	run.fontEmSize = static_cast<FLOAT> (font.getSize ());
	run.glyphCount = static_cast<UINT32> (line.glyphs.size ());
	run.glyphIndices = line.glyphs.data ();
	run.glyphAdvances = line.advances.data ();
	// The aliased clip keeps the glyphs inside rect and is popped right after the run is drawn.
	target->PushAxisAlignedClip (rectangle (rect), D2D1_ANTIALIAS_MODE_ALIASED);
	target->DrawGlyphRun (point (origin), &run, fontBrush.Get (), DWRITE_MEASURING_MODE_NATURAL);
	target->PopAxisAlignedClip ();
}

void D2DDrawContext::pushTranslation (const CPoint& offset)
{
	D2D1_MATRIX_3X2_F current;
	target->GetTransform (&current);
	// The current transform is stacked before the translation is put in front of it, so the offset
	// is in the current coordinates and popTranslation can return to them.
	transforms.push_back (current);
	target->SetTransform (D2D1::Matrix3x2F::Translation (static_cast<FLOAT> (offset.x),
	                                                     static_cast<FLOAT> (offset.y)) *
	                      *D2D1::Matrix3x2F::ReinterpretBaseType (&current));
}

void D2DDrawContext::popTranslation ()
{
	// A pop with nothing stacked is ignored, so the constructor's scale is never removed here.
	if (transforms.empty ())
		return;
	target->SetTransform (transforms.back ());
	transforms.pop_back ();
}

} // namespace VSTGUI
