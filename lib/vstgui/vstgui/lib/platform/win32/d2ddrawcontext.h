#pragma once

#include "../../cdrawcontext.h"
#include "win32graphics.h"

#include <map>
#include <vector>

namespace VSTGUI {

/** CDrawContext on a Direct2D render target, between its BeginDraw and EndDraw. Text is drawn
    as DirectWrite glyph runs; images are WIC bitmaps made into Direct2D bitmaps of the
    target once per context, from the variant for the context's scale. */
class D2DDrawContext : public CDrawContext
{
public:
	/** Draws on `target` with its coordinates enlarged by `scale`; the target's transform is
	    restored when the object goes. */
	D2DDrawContext (ID2D1RenderTarget* target, double scale = 1.);
	~D2DDrawContext () noexcept override;

	void drawRect (const CRect& rect, CDrawStyle style) override;
	void drawRoundRect (const CRect& rect, CCoord radius, CDrawStyle style) override;
	void drawEllipse (const CRect& rect, CDrawStyle style) override;
	void drawArc (const CPoint& center, CCoord radius, double startAngle, double endAngle) override;
	void drawLine (const CPoint& from, const CPoint& to) override;
	void drawPolyline (const std::vector<CPoint>& points, bool closed, CDrawStyle style) override;
	void fillLinearGradient (const CRect& rect, CCoord radius, const CGradient& gradient,
	                         const CPoint& start, const CPoint& end) override;
	void fillRadialGradient (const CRect& rect, CCoord radius, const CGradient& gradient,
	                         const CPoint& center, CCoord gradientRadius) override;
	void drawBitmap (const CBitmap& bitmap, const CRect& dest, const CPoint& offset) override;
	void drawString (const UTF8String& text, const CRect& rect, CHoriTxtAlign align) override;

protected:
	void pushTranslation (const CPoint& offset) override;
	void popTranslation () override;

private:
	ComPtr<ID2D1SolidColorBrush> brush (const CColor& color);
	ID2D1StrokeStyle* strokeStyle ();
	/** Fills with the fill colour and strokes with the frame colour as `style` says. */
	template <typename Fill, typename Stroke>
	void fillAndStroke (CDrawStyle style, Fill&& fill, Stroke&& stroke);
	void fillAndStrokeGeometry (ID2D1Geometry* geometry, CDrawStyle style);
	ID2D1Bitmap* bitmapOf (const IPlatformBitmap* platformBitmap);
	ComPtr<ID2D1GradientStopCollection> gradientStops (const CGradient& gradient);
	/** Fills `rect`, its corners rounded by `radius`, with `fillBrush`. */
	void fillRoundRect (const CRect& rect, CCoord radius, ID2D1Brush* fillBrush);

	ID2D1RenderTarget* target;
	D2D1_MATRIX_3X2_F initialTransform;
	std::vector<D2D1_MATRIX_3X2_F> transforms;
	ComPtr<ID2D1StrokeStyle> roundCaps;
	std::map<const IPlatformBitmap*, ComPtr<ID2D1Bitmap>> bitmaps;
};

} // namespace VSTGUI
