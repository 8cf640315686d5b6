/*
 * Keeps a fixed text for the label and repaints only when a different text is set.
 */
#include "ctextlabel.h"

namespace VSTGUI {

CTextLabel::CTextLabel (const CRect& size, const UTF8String& text)
: CParamDisplay (size), text (text)
{
}

void CTextLabel::setText (const UTF8String& newText)
{
	if (text == newText)
		return;
	text = newText;
	invalid ();
}

} // namespace VSTGUI
