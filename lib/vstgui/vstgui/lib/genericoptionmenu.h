#pragma once

#include "coptionmenu.h"
#include "cview.h"

#include <vector>

namespace VSTGUI {

/** The view that shows a COptionMenu: it covers the whole frame as its modal view, draws the
    menu's box at its place (in columns side by side when the items are more than the frame's
    height holds) and takes every mouse event until the menu closes. The pointer
    highlights the enabled item under it; a release over an enabled item picks it, a press
    outside the box closes the menu. */
class GenericOptionMenu : public CView
{
public:
	/** The menu's box has its top left corner at `where`, moved to lie inside `frameSize`.
	    With `awaitingOpeningRelease` the first release (of the press that opened the menu)
	    picks only once the mouse has moved away from `where`. */
	GenericOptionMenu (const CRect& frameSize, std::vector<CMenuItem> items,
	                   const GenericOptionMenuTheme& theme, const CPoint& where,
	                   bool awaitingOpeningRelease);

	const CRect& getMenuRect () const { return menuRect; }
	int32_t getNbItems () const { return static_cast<int32_t> (items.size ()); }
	const CMenuItem& getItem (int32_t index) const { return items.at (static_cast<size_t> (index)); }
	/** Where item `index` lies, in frame coordinates. */
	CRect getItemRect (int32_t index) const;
	/** The highlighted item, or -1. */
	int32_t getHighlightedIndex () const { return highlighted; }

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const float& distance, const CButtonState& buttons) override;

private:
	/** The enabled item at `where`, or -1. */
	int32_t enabledItemAt (const CPoint& where) const;
	void highlight (int32_t index);
	/** Closes the menu; with an item, runs its action once the menu is gone. */
	void close (int32_t pickedIndex = -1);

	std::vector<CMenuItem> items;
	GenericOptionMenuTheme theme;
	std::vector<CCoord> itemTops;
	std::vector<int32_t> itemColumns;
	CCoord columnWidth {0.};
	CRect menuRect;
	int32_t highlighted {-1};
	CPoint openingPoint;
	bool awaitingOpeningRelease;
};

} // namespace VSTGUI
