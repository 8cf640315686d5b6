/*
 * Draws a value as text over a filled, optionally framed box. setValue repaints only on a change,
 * and draw paints the back first and then the text from getDisplayText, which subclasses may
 * replace.
 */
#include "cparamdisplay.h"

#include <cstdio>

namespace VSTGUI {

CParamDisplay::CParamDisplay (const CRect& size) : CControl (size) {}

void CParamDisplay::setValueToStringFunction (ValueToStringFunction function)
{
	valueToString = std::move (function);
	invalid ();
}

void CParamDisplay::setValue (float newValue)
{
	if (newValue != getValue ())
		invalid ();
	CControl::setValue (newValue);
}

std::string CParamDisplay::getDisplayText () const
{
	std::string text;
	if (valueToString && valueToString (getValue (), text))
		return text;
	char buffer[64];
	// This is the fallback when no function is set or it returns false; with precision 2, a value
	// of 0.5 shows as "0.50".
	std::snprintf (buffer, sizeof (buffer), "%.*f", static_cast<int> (precision), getValue ());
	return buffer;
}

void CParamDisplay::draw (CDrawContext* context)
{
	drawBack (context);
	drawText (context, getDisplayText ());
}

void CParamDisplay::drawBack (CDrawContext* context)
{
	CView::draw (context);
	// A transparent display leaves the base drawing uncovered, with no fill and no frame.
	if (getTransparency ())
		return;
	context->setFillColor (backColor);
	context->setFrameColor (frameColor);
	CDrawStyle drawStyle = (style & kNoFrame) ? kDrawFilled : kDrawFilledAndStroked;
	CRect rect = getViewSize ();
	if (drawStyle != kDrawFilled)
		rect.inset (0.5, 0.5); // a one pixel frame on whole pixels
	if (style & kRoundRectStyle)
		context->drawRoundRect (rect, roundRectRadius, drawStyle);
	else
		context->drawRect (rect, drawStyle);
}

void CParamDisplay::drawText (CDrawContext* context, const std::string& text)
{
	context->setFont (font);
	context->setFontColor (fontColor);
	CRect textRect = getViewSize ();
	textRect.inset (2., 0.);
	context->drawString (text, textRect, horiAlign);
}

} // namespace VSTGUI
