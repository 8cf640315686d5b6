#pragma once

#include "ccontrol.h"

namespace VSTGUI {

/** A switch: a click toggles the value between 0 and 1. Its background bitmap holds the two
    states stacked vertically, off on top, each as high as the view. */
class COnOffButton : public CControl
{
public:
	COnOffButton (const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
	              std::shared_ptr<CBitmap> background = nullptr);

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
};

} // namespace VSTGUI
