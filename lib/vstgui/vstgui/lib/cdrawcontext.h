#pragma once

#include "cbitmap.h"
#include "ccolor.h"
#include "cfont.h"
#include "cgradient.h"
#include "crect.h"
#include "cstring.h"

#include <vector>

namespace VSTGUI {

enum CDrawStyle
{
	kDrawStroked,
	kDrawFilled,
	kDrawFilledAndStroked,
};

enum CHoriTxtAlign
{
	kLeftText,
	kCenterText,
	kRightText,
};

enum CLineCap
{
	kLineCapButt,
	kLineCapRound,
};

/** Draws in view coordinates, the same on every platform: each platform's graphics
    (cairo on Linux, Direct2D with DirectWrite on Windows) implement the drawing operations.
    Colours, line width, line ends and font are the context's state. The coordinates are
    enlarged by the context's scale factor on the way to the device's pixels, so whatever is
    drawn (lines, text, gradients) is as sharp at every scale; bitmaps are drawn from the
    variant made for the scale nearest above it. */
class CDrawContext
{
public:
	explicit CDrawContext (double scaleFactor) : scaleFactor (scaleFactor) {}
	virtual ~CDrawContext () noexcept = default;

	/** Device pixels per unit of view coordinates. */
	double getScaleFactor () const { return scaleFactor; }

	void setFillColor (const CColor& color) { fillColor = color; }
	void setFrameColor (const CColor& color) { frameColor = color; }
	void setLineWidth (CCoord width) { lineWidth = width; }
	void setLineCap (CLineCap cap) { lineCap = cap; }
	void setFont (const CFontDesc& font) { this->font = font; }
	void setFontColor (const CColor& color) { fontColor = color; }

	virtual void drawRect (const CRect& rect, CDrawStyle style = kDrawStroked) = 0;
	virtual void drawRoundRect (const CRect& rect, CCoord radius, CDrawStyle style = kDrawStroked) = 0;
	virtual void drawEllipse (const CRect& rect, CDrawStyle style = kDrawStroked) = 0;
	/** An arc of the circle around `center`; angles in radians, clockwise on screen from
	    three o'clock, from startAngle to endAngle (endAngle >= startAngle). */
	virtual void drawArc (const CPoint& center, CCoord radius, double startAngle,
	                      double endAngle) = 0;
	virtual void drawLine (const CPoint& from, const CPoint& to) = 0;
	/** Straight lines through `points` in order; `closed` joins the last to the first (and
	    only a closed polyline can be filled). */
	virtual void drawPolyline (const std::vector<CPoint>& points, bool closed,
	                           CDrawStyle style = kDrawStroked) = 0;
	/** Fills `rect`, its corners rounded by `radius` (0: square ones), with `gradient` running
	    along the line from `start` (its position 0) to `end` (1). */
	virtual void fillLinearGradient (const CRect& rect, CCoord radius, const CGradient& gradient,
	                                 const CPoint& start, const CPoint& end) = 0;
	/** Fills like fillLinearGradient with `gradient` running out from `center` (0) to the
	    circle of `gradientRadius` around it (1). */
	virtual void fillRadialGradient (const CRect& rect, CCoord radius, const CGradient& gradient,
	                                 const CPoint& center, CCoord gradientRadius) = 0;
	/** Draws the part of `bitmap` that starts at `offset` into `dest`, at the bitmap's own
	    size in view coordinates. */
	virtual void drawBitmap (const CBitmap& bitmap, const CRect& dest, const CPoint& offset = {}) = 0;
	/** One line of text, centred vertically in `rect` and clipped to it. Glyphs are placed
	    at their unhinted advances, without kerning, on every platform. */
	virtual void drawString (const UTF8String& text, const CRect& rect,
	                         CHoriTxtAlign align = kCenterText) = 0;

	/** Moves the origin for the lifetime of the object. */
	class Transform
	{
	public:
		Transform (CDrawContext& context, const CPoint& offset);
		~Transform ();
		Transform (const Transform&) = delete;
		Transform& operator= (const Transform&) = delete;

	private:
		CDrawContext& context;
	};

protected:
	virtual void pushTranslation (const CPoint& offset) = 0;
	virtual void popTranslation () = 0;

	CColor fillColor {kWhiteCColor};
	CColor frameColor {kBlackCColor};
	CColor fontColor {kBlackCColor};
	CCoord lineWidth {1.};
	CLineCap lineCap {kLineCapButt};
	CFontDesc font;

private:
	double scaleFactor;
};

/** Where one line of text lies in `rect`: the left end of its baseline. `advance` is the
    text's width, `ascent` and `descent` the font's extents above and below the baseline. */
CPoint textOrigin (const CRect& rect, CHoriTxtAlign align, CCoord advance, CCoord ascent,
                   CCoord descent);

} // namespace VSTGUI
