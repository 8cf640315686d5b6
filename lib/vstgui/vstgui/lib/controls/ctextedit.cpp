/*
 * Draws and edits a one-line field around a TextEditModel. The model holds the text, caret and
 * selection, and this view adds the scroll start firstVisible, measured in font widths through
 * widthOf. Each change of caret, text or font calls scrollToCaret before invalid, and draw,
 * positionAt and textLeft all measure from firstVisible. Enter, Escape and Tab go to the owner's
 * end function, and other keys go to the model.
 */
#include "ctextedit.h"

#include "../platform/iplatformgraphics.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

constexpr CCoord kTextMargin = 4.;
constexpr CCoord kCornerRadius = 3.;

} // namespace

CTextEdit::CTextEdit (const CRect& size, const std::string& text) : CView (size), model (text) {}

void CTextEdit::setFont (const CFontDesc& newFont)
{
	font = newFont;
	scrollToCaret ();
	invalid ();
}

CRect CTextEdit::textArea () const
{
	return CRect (getViewSize ()).inset (kTextMargin, 2.);
}

CCoord CTextEdit::widthOf (size_t from, size_t to) const
{
	if (to <= from)
		return 0.;
	return Platform::getStringWidth (font, model.getText ().substr (from, to - from));
}

CCoord CTextEdit::textLeft () const
{
	const CRect area = textArea ();
	const CCoord width = widthOf (0, model.getText ().size ());
	// Alignment applies only while all the text fits unscrolled: with a 100 wide area and 40 wide
	// text, centre starts at left + 30 and right at right − 40.
	if (firstVisible > 0 || width > area.getWidth () || horiAlign == kLeftText)
		return area.left;
	return horiAlign == kCenterText ? area.left + (area.getWidth () - width) / 2. : area.right - width;
}

void CTextEdit::scrollToCaret ()
{
	const size_t caret = model.getCaret ();
	const size_t size = model.getText ().size ();
	const CCoord room = textArea ().getWidth ();
	if (caret < firstVisible)
		firstVisible = caret;
	// Steps the start forward one boundary at a time until the span up to the caret fits in the
	// room.
	while (firstVisible < caret && widthOf (firstVisible, caret) > room)
		firstVisible = model.nextBoundary (firstVisible);
	// show as much of the text as fits, once deletions made room
	while (firstVisible > 0 && widthOf (model.previousBoundary (firstVisible), size) <= room)
		firstVisible = model.previousBoundary (firstVisible);
}

size_t CTextEdit::positionAt (CCoord x) const
{
	const CCoord left = textLeft ();
	size_t best = firstVisible;
	CCoord bestDistance = std::fabs (x - left);
	// Tries each boundary from firstVisible onwards, measuring from the visible start. A tie keeps
	// the earlier position, and a click left of the text lands on firstVisible.
	for (size_t position = firstVisible; position < model.getText ().size ();)
	{
		position = model.nextBoundary (position);
		const CCoord distance = std::fabs (x - (left + widthOf (firstVisible, position)));
		if (distance < bestDistance)
		{
			best = position;
			bestDistance = distance;
		}
	}
	return best;
}

void CTextEdit::draw (CDrawContext* context)
{
	context->setLineWidth (1.);
	context->setFillColor (errorLook ? kErrorBackColor : backColor);
	context->setFrameColor (errorLook ? kErrorFrameColor : frameColor);
	context->drawRoundRect (CRect (getViewSize ()).inset (0.5, 0.5), kCornerRadius, kDrawFilledAndStroked);

	const CRect area = textArea ();
	const CCoord left = textLeft ();
	auto xOf = [&] (size_t position) {
		// Positions scrolled out of view map to the left edge, and those past the area map to its
		// right edge, so the selection and caret stay inside the field.
		return std::min (left + widthOf (firstVisible, std::max (position, firstVisible)), area.right);
	};
	if (model.hasSelection ())
	{
		context->setFillColor (selectionColor);
		context->drawRect (CRect (xOf (model.getSelectionStart ()), area.top,
		                          xOf (model.getSelectionEnd ()), area.bottom),
		                   kDrawFilled);
	}
	context->setFont (font);
	context->setFontColor (fontColor);
	context->drawString (model.getText ().substr (firstVisible), CRect (left, area.top, area.right, area.bottom),
	                     kLeftText);
	if (focused && !model.hasSelection ())
	{
		// Rounding and adding half a pixel puts the one pixel caret line on a single pixel column.
		const CCoord x = std::round (xOf (model.getCaret ())) + 0.5;
		context->setFrameColor (fontColor);
		context->drawLine (CPoint (x, area.top + 1.), CPoint (x, area.bottom - 1.));
	}
}

CMouseEventResult CTextEdit::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	if (buttons.isDoubleClick ())
		model.selectAll ();
	else
		model.setCaret (positionAt (where.x), (buttons & kShift) != 0);
	scrollToCaret ();
	invalid ();
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool CTextEdit::onKeyDown (const KeyEvent& key)
{
	switch (key.virtualKey)
	{
		case VirtualKey::Enter: end (Ending::commit); return true;
		case VirtualKey::Escape: end (Ending::cancel); return true;
		case VirtualKey::Tab: end ((key.modifiers & kShift) ? Ending::previous : Ending::next); return true;
		default: break;
	}
	const std::string before = model.getText ();
	if (model.handleKey (key))
	{
		// Only a change to the text ends the error look; caret moves and selection changes keep
		// it.
		if (model.getText () != before)
			errorLook = false;
		scrollToCaret ();
		invalid ();
	}
	// every key is the field's while it is open
	return true;
}

bool CTextEdit::onKeyUp (const KeyEvent&)
{
	// Key releases are taken too, just as every key press is.
	return true;
}

void CTextEdit::end (Ending ending)
{
	// a copy: the owner may set another end function (or none) while it runs
	if (auto function = endFunction)
		function (*this, ending);
}

void CTextEdit::takeFocus ()
{
	focused = true;
	invalid ();
	CView::takeFocus ();
}

void CTextEdit::looseFocus ()
{
	focused = false;
	invalid ();
	CView::looseFocus ();
}

} // namespace VSTGUI
