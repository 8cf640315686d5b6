/*
 * Shows a box of text near an anchor rectangle, kept inside given bounds, and takes no mouse
 * input. show sizes and places the box, while hide shrinks it to an empty rect that draws nothing.
 */
#include "creadoutview.h"

#include "cdrawcontext.h"
#include "platform/iplatformgraphics.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

// Room between the box and the view it describes, and around the text.
constexpr CCoord kGap = 4.;
constexpr CCoord kTextMargin = 8.;

} // namespace

CReadoutView::CReadoutView (const GenericOptionMenuTheme& theme) : CView (CRect ()), theme (theme)
{
	setMouseEnabled (false);
	setTransparency (true);
}

void CReadoutView::show (const UTF8String& newText, const CRect& anchor, const CRect& bounds)
{
	// Repaints the old place before moving and the new place after.
	invalid ();
	text = newText;
	const CCoord width = std::ceil (Platform::getStringWidth (theme.font, text) + 2. * kTextMargin);
	const CCoord height = theme.itemHeight;
	CCoord top = anchor.bottom + kGap;
	// Goes below the anchor when it fits, otherwise above: an anchor with bottom 100, in bounds
	// ending at 110, puts the 22 high box at anchor.top − 26.
	if (top + height > bounds.bottom)
		top = anchor.top - kGap - height;
	const CCoord centre = (anchor.left + anchor.right) / 2.;
	// Centred on the anchor, then pushed in so the right edge, and then the left edge, lie inside
	// the bounds.
	const CCoord left = std::max (bounds.left, std::min (centre - width / 2., bounds.right - width));
	top = std::max (bounds.top, std::min (top, bounds.bottom - height));
	setViewSize (CRect (left, top, left + width, top + height));
	invalid ();
}

void CReadoutView::hide ()
{
	text = UTF8String ();
	setViewSize (CRect ());
}

void CReadoutView::draw (CDrawContext* context)
{
	if (text.empty ())
		return;
	const CRect box = getViewSize ();
	context->setFillColor (theme.backgroundColor);
	context->setFrameColor (theme.frameColor);
	context->setLineWidth (1.);
	context->drawRoundRect (CRect (box).inset (0.5, 0.5), theme.roundRadius, kDrawFilledAndStroked);
	context->setFont (theme.font);
	context->setFontColor (theme.textColor);
	context->drawString (text, CRect (box).inset (kTextMargin, 0.), kCenterText);
}

} // namespace VSTGUI
