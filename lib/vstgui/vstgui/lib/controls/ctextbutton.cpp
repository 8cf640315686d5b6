/*
 * Draws and drives a vector button whose highlight is just value ≥ 0.5. draw picks the highlighted
 * or normal gradient, frame and text colours from the value, and the mouse handlers only move the
 * value between 0 and 1.
 */
#include "ctextbutton.h"

#include <algorithm>

namespace VSTGUI {

CTextButton::CTextButton (const CRect& size) : CControl (size) {}

void CTextButton::setValue (float newValue)
{
	if (newValue != getValue ())
		invalid ();
	CControl::setValue (newValue);
}

void CTextButton::draw (CDrawContext* context)
{
	const bool highlighted = isHighlighted ();
	const CRect& size = getViewSize ();
	const CGradient& fill = highlighted ? gradientHighlighted : gradient;
	if (!fill.empty ())
		context->fillLinearGradient (size, roundRadius, fill, CPoint (size.left, size.top),
		                             CPoint (size.left, size.bottom));
	const CColor& frame = highlighted ? frameColorHighlighted : frameColor;
	if (frame.alpha && frameWidth > 0.)
	{
		CRect edge = size;
		edge.inset (frameWidth / 2., frameWidth / 2.);
		context->setFrameColor (frame);
		context->setLineWidth (frameWidth);
		// The stroke is inset by half its width to stay inside the view, and the corner radius
		// shrinks with it: width 1 and radius 6 give a radius of 5.5, never below 0.
		context->drawRoundRect (edge, std::max (0., roundRadius - frameWidth / 2.), kDrawStroked);
	}
	if (!title.empty ())
	{
		CRect textRect = size;
		textRect.inset (textMargin, 0.);
		context->setFont (font);
		context->setFontColor (highlighted ? textColorHighlighted : textColor);
		context->drawString (title, textRect, textAlignment);
	}
}

CMouseEventResult CTextButton::onMouseDown (CPoint&, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	if (style == kOnOffStyle)
	{
		// The on/off style toggles in one edit and wants no move or up events.
		editValue (isHighlighted () ? 0.f : 1.f);
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}
	// The kick style holds the value at 1 for the press; onMouseUp drops it to 0 and closes this
	// edit.
	beginEdit ();
	setValue (1.f);
	valueChanged ();
	return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseUp (CPoint&, const CButtonState&)
{
	if (style != kKickStyle || !isEditing ())
		return kMouseEventNotHandled;
	setValue (0.f);
	valueChanged ();
	endEdit ();
	return kMouseEventHandled;
}

} // namespace VSTGUI
