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

CPoint onCircle (const CPoint& center, CCoord radius, double angle)
{
	return {center.x + radius * std::cos (angle), center.y + radius * std::sin (angle)};
}

/** The text's code points, from UTF-8. */
std::vector<UINT32> codePoints (const std::string& text)
{
	const std::wstring wide = Win32Graphics::widen (text);
	std::vector<UINT32> points;
	for (size_t i = 0; i < wide.size (); ++i)
	{
		UINT32 c = wide[i];
		if (c >= 0xd800 && c < 0xdc00 && i + 1 < wide.size () && wide[i + 1] >= 0xdc00 && wide[i + 1] < 0xe000)
			c = 0x10000 + ((c - 0xd800) << 10) + (wide[++i] - 0xdc00);
		points.push_back (c);
	}
	return points;
}

} // namespace

D2DDrawContext::D2DDrawContext (ID2D1RenderTarget* target, double scale) : target (target)
{
	target->GetTransform (&initialTransform);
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
	target->CreateSolidColorBrush (D2D1::ColorF (color.red / 255.f, color.green / 255.f,
	                                             color.blue / 255.f, color.alpha / 255.f),
	                               &result);
	return result;
}

ID2D1StrokeStyle* D2DDrawContext::strokeStyle ()
{
	if (lineCap == kLineCapButt)
		return nullptr;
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
	radius = std::min ({radius, rect.getWidth () / 2., rect.getHeight () / 2.});
	const auto r = D2D1::RoundedRect (rectangle (rect), static_cast<FLOAT> (radius),
	                                  static_cast<FLOAT> (radius));
	fillAndStroke (
	    style, [&] (ID2D1Brush* b) { target->FillRoundedRectangle (r, b); },
	    [&] (ID2D1Brush* b, FLOAT width, ID2D1StrokeStyle* stroke) {
		    target->DrawRoundedRectangle (r, b, width, stroke);
	    });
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
	const double handle = radius * 4. / 3. * std::tan (step / 4.);
	for (int piece = 0; piece < pieces; ++piece)
	{
		const double from = startAngle + piece * step, to = from + step;
		const CPoint start = onCircle (center, radius, from), end = onCircle (center, radius, to);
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
	sink->BeginFigure (point (points.front ()),
	                   closed ? D2D1_FIGURE_BEGIN_FILLED : D2D1_FIGURE_BEGIN_HOLLOW);
	for (size_t i = 1; i < points.size (); ++i)
		sink->AddLine (point (points[i]));
	sink->EndFigure (closed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
	if (SUCCEEDED (sink->Close ()))
		fillAndStrokeGeometry (path.Get (), closed ? style : kDrawStroked);
}

ID2D1Bitmap* D2DDrawContext::bitmapOf (const CBitmap& bitmap)
{
	auto image = static_cast<const WICBitmapImage*> (bitmap.getPlatformBitmap ());
	auto& entry = bitmaps[image];
	if (!entry)
		target->CreateBitmapFromWicBitmap (image->getBitmap (), nullptr, &entry);
	return entry.Get ();
}

void D2DDrawContext::drawBitmap (const CBitmap& bitmap, const CRect& dest, const CPoint& offset)
{
	ID2D1Bitmap* d2dBitmap = bitmapOf (bitmap);
	if (!d2dBitmap)
		return;
	// the part of the bitmap inside dest, unscaled
	const CRect source (offset.x, offset.y, std::min (offset.x + dest.getWidth (), bitmap.getWidth ()),
	                    std::min (offset.y + dest.getHeight (), bitmap.getHeight ()));
	if (source.isEmpty ())
		return;
	const CRect drawn (dest.left, dest.top, dest.left + source.getWidth (), dest.top + source.getHeight ());
	target->DrawBitmap (d2dBitmap, rectangle (drawn), 1.f, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR,
	                    rectangle (source));
}

void D2DDrawContext::drawString (const UTF8String& text, const CRect& rect, CHoriTxtAlign align)
{
	if (text.empty ())
		return;
	std::shared_ptr<DWriteFont> fallback;
	auto face = static_cast<const DWriteFont*> (font.getPlatformFont ());
	if (!face)
	{
		fallback = Win32Graphics::systemFont (font.getName (), font.getStyle ());
		face = fallback.get ();
	}
	auto fontBrush = brush (fontColor);
	if (!face || !fontBrush)
		return;

	const std::vector<UINT32> points = codePoints (text.getString ());
	std::vector<UINT16> glyphs (points.size ());
	std::vector<DWRITE_GLYPH_METRICS> metrics (points.size ());
	std::vector<FLOAT> advances (points.size ());
	IDWriteFontFace* fontFace = face->getFace ();
	if (FAILED (fontFace->GetGlyphIndices (points.data (), static_cast<UINT32> (points.size ()), glyphs.data ())) ||
	    FAILED (fontFace->GetDesignGlyphMetrics (glyphs.data (), static_cast<UINT32> (glyphs.size ()),
	                                             metrics.data (), FALSE)))
		return;
	const DWRITE_FONT_METRICS& fontMetrics = face->getMetrics ();
	const double toPixels = font.getSize () / fontMetrics.designUnitsPerEm;
	double advance = 0.;
	for (size_t i = 0; i < glyphs.size (); ++i)
	{
		advances[i] = static_cast<FLOAT> (metrics[i].advanceWidth * toPixels);
		advance += metrics[i].advanceWidth * toPixels;
	}
	const CPoint origin = textOrigin (rect, align, advance, fontMetrics.ascent * toPixels,
	                                  fontMetrics.descent * toPixels);

	DWRITE_GLYPH_RUN run {};
	run.fontFace = fontFace;
	run.fontEmSize = static_cast<FLOAT> (font.getSize ());
	run.glyphCount = static_cast<UINT32> (glyphs.size ());
	run.glyphIndices = glyphs.data ();
	run.glyphAdvances = advances.data ();
	target->PushAxisAlignedClip (rectangle (rect), D2D1_ANTIALIAS_MODE_ALIASED);
	target->DrawGlyphRun (point (origin), &run, fontBrush.Get (), DWRITE_MEASURING_MODE_NATURAL);
	target->PopAxisAlignedClip ();
}

void D2DDrawContext::pushTranslation (const CPoint& offset)
{
	D2D1_MATRIX_3X2_F current;
	target->GetTransform (&current);
	transforms.push_back (current);
	target->SetTransform (D2D1::Matrix3x2F::Translation (static_cast<FLOAT> (offset.x),
	                                                     static_cast<FLOAT> (offset.y)) *
	                      *D2D1::Matrix3x2F::ReinterpretBaseType (&current));
}

void D2DDrawContext::popTranslation ()
{
	if (transforms.empty ())
		return;
	target->SetTransform (transforms.back ());
	transforms.pop_back ();
}

} // namespace VSTGUI
