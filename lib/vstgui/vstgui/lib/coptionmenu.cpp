/*
 * Builds a menu as a vector of items and shows it by giving the frame a GenericOptionMenu over
 * those items as its modal view.
 */
#include "coptionmenu.h"

#include "cframe.h"
#include "genericoptionmenu.h"

namespace VSTGUI {

CMenuItem::CMenuItem (const UTF8String& title, int32_t flags, Action action)
: title (title), flags (flags), action (std::move (action))
{
}

CMenuItem& COptionMenu::addEntry (const UTF8String& title, int32_t flags, CMenuItem::Action action)
{
	items.emplace_back (title, flags, std::move (action));
	// The reference stays valid only until the next add, which may reallocate the vector.
	return items.back ();
}

void COptionMenu::addSeparator ()
{
	items.emplace_back (UTF8String (), CMenuItem::kSeparator);
}

bool COptionMenu::popup (CFrame& frame, const CPoint& where, const GenericOptionMenuTheme& theme,
                         const CButtonState& openingButtons)
{
	if (frame.getModalView () || items.empty ())
		return false;
	// Tells whether any mouse button is down in the press that opens the menu.
	const bool opensOnPress = (openingButtons & (kLButton | kMButton | kRButton)) != 0;
	return frame.setModalView (
	    new GenericOptionMenu (frame.getViewSize (), items, theme, where, opensOnPress));
}

} // namespace VSTGUI
