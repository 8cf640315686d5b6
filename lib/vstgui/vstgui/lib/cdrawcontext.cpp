#include "cdrawcontext.h"

namespace VSTGUI {

CDrawContext::Transform::Transform (CDrawContext& context, const CPoint& offset)
: context (context)
{
	context.pushTranslation (offset);
}

CDrawContext::Transform::~Transform ()
{
	context.popTranslation ();
}

CPoint textOrigin (const CRect& rect, CHoriTxtAlign align, CCoord advance, CCoord ascent,
                   CCoord descent)
{
	double x = rect.left;
	if (align == kCenterText)
		x = rect.left + (rect.getWidth () - advance) / 2.;
	else if (align == kRightText)
		x = rect.right - advance;
	return {x, rect.top + (rect.getHeight () - (ascent + descent)) / 2. + ascent};
}

} // namespace VSTGUI
