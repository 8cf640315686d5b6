#pragma once

#include "cbuttonstate.h"
#include "ccolor.h"
#include "cfont.h"
#include "crect.h"
#include "cstring.h"

#include <functional>
#include <vector>

namespace VSTGUI {

/** One entry of a menu: a title that may be checked or disabled, or a separator line, and
    what picking it does. */
class CMenuItem
{
public:
	enum Flags : int32_t
	{
		kNoFlags = 0,
		kDisabled = 1 << 0,
		kChecked = 1 << 3,
		kSeparator = 1 << 4,
	};
	using Action = std::function<void ()>;

	explicit CMenuItem (const UTF8String& title, int32_t flags = kNoFlags, Action action = nullptr);

	const UTF8String& getTitle () const { return title; }
	bool isChecked () const { return (flags & kChecked) != 0; }
	bool isEnabled () const { return (flags & (kDisabled | kSeparator)) == 0; }
	bool isSeparator () const { return (flags & kSeparator) != 0; }
	void setChecked (bool state) { flags = state ? (flags | kChecked) : (flags & ~kChecked); }
	const Action& getAction () const { return action; }

private:
	UTF8String title;
	int32_t flags;
	Action action;
};

/** How a menu the toolkit draws itself looks: sizes in the coordinates of the frame it is
    shown in, so it follows the editor's zoom. */
struct GenericOptionMenuTheme
{
	CFontDesc font;
	CColor textColor {224, 228, 236};
	CColor disabledTextColor {120, 126, 140};
	CColor selectedTextColor {255, 255, 255};
	CColor backgroundColor {30, 34, 46};
	CColor selectedBackgroundColor {70, 78, 100};
	CColor frameColor {78, 86, 106};
	CColor checkColor {255, 159, 67};
	CCoord itemHeight {22.};
	CCoord separatorHeight {9.};
	/** Room between the box's edge and its first and last item. */
	CCoord boxPadding {4.};
	/** Room left of the titles, where the check mark goes, and right of them. */
	CCoord checkColumnWidth {22.};
	CCoord rightMargin {16.};
	CCoord roundRadius {5.};
};

/** A menu of items, popped up in a frame as a view of its own above the others (so it works
    the same inside every host's window on every platform, and in offscreen tests). Picking an
    enabled item closes the menu and then runs the item's action; a press outside it closes
    it without a pick. */
class COptionMenu
{
public:
	CMenuItem& addEntry (const UTF8String& title, int32_t flags = CMenuItem::kNoFlags,
	                     CMenuItem::Action action = nullptr);
	void addSeparator ();
	int32_t getNbEntries () const { return static_cast<int32_t> (items.size ()); }
	const CMenuItem& getEntry (int32_t index) const { return items.at (static_cast<size_t> (index)); }

	/** Shows the menu in `frame` with its top left corner at `where` (frame coordinates),
	    moved as little as needed to lie inside the frame. `openingButtons` are the buttons of
	    the press that opens it: their release picks only after the mouse moved onto an item.
	    False when the frame already shows a menu or another modal view. */
	bool popup (CFrame& frame, const CPoint& where, const GenericOptionMenuTheme& theme,
	            const CButtonState& openingButtons);

private:
	std::vector<CMenuItem> items;
};

} // namespace VSTGUI
