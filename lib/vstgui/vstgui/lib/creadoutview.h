#pragma once

#include "coptionmenu.h"
#include "cview.h"

namespace VSTGUI {

/** A small box of one line of text that floats above the views (a value readout): the mouse
    passes through it, and it sizes itself to its text in the look of the editor's menus. */
class CReadoutView : public CView
{
public:
	explicit CReadoutView (const GenericOptionMenuTheme& theme);

	/** Shows `text` in a box centred horizontally on `anchor`'s middle, just below it, or
	    above it where the frame (`bounds`) has no room below; kept inside `bounds`. */
	void show (const UTF8String& text, const CRect& anchor, const CRect& bounds);
	/** Empty and out of sight. */
	void hide ();
	const UTF8String& getText () const { return text; }

	void draw (CDrawContext* context) override;

private:
	GenericOptionMenuTheme theme;
	UTF8String text;
};

} // namespace VSTGUI
