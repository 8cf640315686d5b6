#pragma once

#include "../cstring.h"
#include "cparamdisplay.h"

namespace VSTGUI {

/** Shows a fixed text instead of its value. */
class CTextLabel : public CParamDisplay
{
public:
	CTextLabel (const CRect& size, const UTF8String& text = nullptr);

	void setText (const UTF8String& newText);
	const UTF8String& getText () const { return text; }
	std::string getDisplayText () const override { return text.getString (); }

private:
	UTF8String text;
};

} // namespace VSTGUI
