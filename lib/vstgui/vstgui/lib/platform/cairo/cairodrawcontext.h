#pragma once

#include "../../cdrawcontext.h"

#include <cairo.h>

namespace VSTGUI {

/** CDrawContext on a cairo context. */
class CairoDrawContext : public CDrawContext
{
public:
	/** Draws on `cairo` with its coordinates enlarged by `scale`; the cairo context's state
	    is restored when the object goes. */
	CairoDrawContext (cairo_t* cairo, double scale = 1.);
	~CairoDrawContext () noexcept override;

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
	/** The advance of one line of text in the context's font (it becomes cairo's font). */
	CCoord getStringWidth (const UTF8String& text);

protected:
	void pushTranslation (const CPoint& offset) override;
	void popTranslation () override;

private:
	void setSourceColor (const CColor& color);
	void fillAndStroke (CDrawStyle style);
	/** Makes the path a rectangle with corners rounded by `radius`. */
	void roundRectPath (const CRect& rect, CCoord radius);
	/** Fills the rounded rectangle with `pattern` after adding the gradient's stops to it,
	    and destroys the pattern. */
	void fillWithGradient (const CRect& rect, CCoord radius, const CGradient& gradient,
	                       cairo_pattern_t* pattern);

	cairo_t* cairo;
};

} // namespace VSTGUI
