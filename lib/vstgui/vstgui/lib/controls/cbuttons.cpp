/*
 * Draws a two-state switch from its bitmap and toggles it on a left click through editValue, which
 * notifies the listeners.
 */
#include "cbuttons.h"

#include "../cbitmap.h"
#include "../cdrawcontext.h"

namespace VSTGUI {

COnOffButton::COnOffButton (const CRect& size, IControlListener* listener, int32_t tag,
                            std::shared_ptr<CBitmap> background)
: CControl (size, listener, tag)
{
	setBackground (std::move (background));
}

void COnOffButton::draw (CDrawContext* context)
{
	// A value of 0.5 or more shifts the source down one view height, to the lower, on state.
	if (auto bitmap = getBackground ())
		context->drawBitmap (*bitmap, getViewSize (),
		                     CPoint (0., getValue () >= 0.5f ? getViewSize ().getHeight () : 0.));
}

CMouseEventResult COnOffButton::onMouseDown (CPoint&, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	editValue (getValue () >= 0.5f ? 0.f : 1.f);
	// The toggle happens on the press, so moves and the release are declined.
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

} // namespace VSTGUI
