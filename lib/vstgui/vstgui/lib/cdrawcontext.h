#pragma once

#include "ccolor.h"
#include "cfont.h"
#include "crect.h"
#include "cstring.h"

#include <cairo.h>
#include <vector>

namespace VSTGUI {

enum CDrawStyle
{
	kDrawStroked,
	kDrawFilled,
	kDrawFilledAndStroked,
};

using PointList = std::vector<CPoint>;

enum CHoriTxtAlign
{
	kLeftText,
	kCenterText,
	kRightText,
};

/** Draws on a cairo context in view coordinates. */
class CDrawContext
{
public:
	explicit CDrawContext (cairo_t* cairo);

	cairo_t* getCairo () const { return cairo; }

	void setFillColor (const CColor& color) { fillColor = color; }
	void setFrameColor (const CColor& color) { frameColor = color; }
	void setLineWidth (CCoord width) { lineWidth = width; }
	void setFont (const CFontDesc& font) { this->font = font; }
	void setFontColor (const CColor& color) { fontColor = color; }

	void drawRect (const CRect& rect, CDrawStyle style = kDrawStroked);
	void drawRoundRect (const CRect& rect, CCoord radius, CDrawStyle style = kDrawStroked);
	void drawEllipse (const CRect& rect, CDrawStyle style = kDrawStroked);
	/** An arc of the circle around `center`; angles in radians, clockwise on screen from
	    three o'clock. */
	void drawArc (const CPoint& center, CCoord radius, double startAngle, double endAngle);
	void drawLine (const CPoint& from, const CPoint& to);
	/** The closed polygon through `points` in order (the last point joins the first); fewer
	    than two points draw nothing. */
	void drawPolygon (const PointList& points, CDrawStyle style = kDrawStroked);
	/** Draws the part of `bitmap` that starts at `offset` into `dest`, unscaled. */
	void drawBitmap (const CBitmap& bitmap, const CRect& dest, const CPoint& offset = {});
	/** One line of text, centred vertically in `rect` and clipped to it. */
	void drawString (const UTF8String& text, const CRect& rect, CHoriTxtAlign align = kCenterText);

	/** Moves the origin for the lifetime of the object. */
	class Transform
	{
	public:
		Transform (CDrawContext& context, const CPoint& offset);
		~Transform ();

	private:
		cairo_t* cairo;
	};

private:
	void setSourceColor (const CColor& color);
	void fillAndStroke (CDrawStyle style);

	cairo_t* cairo;
	CColor fillColor {kWhiteCColor};
	CColor frameColor {kBlackCColor};
	CColor fontColor {kBlackCColor};
	CCoord lineWidth {1.};
	CFontDesc font;
};

} // namespace VSTGUI
