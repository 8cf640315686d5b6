/*
 * Lays out, draws and drives the modal view of a generic option menu. The constructor measures the
 * items once: it stacks them into columns no taller than the frame, gives every column the width
 * of the widest title, and fits the box inside the frame. getItemRect turns that layout into frame
 * rectangles, which drawing and hit testing share. Mouse moves highlight the enabled item under
 * the pointer. A release over one ends the modal view and hands its action to the frame. A press
 * outside the box closes the menu with no pick.
 */
#include "genericoptionmenu.h"

#include "cdrawcontext.h"
#include "cframe.h"
#include "platform/iplatformgraphics.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

// How far the mouse must move from where the menu opened before the opening release picks.
constexpr CCoord kDragDistance = 3.;

} // namespace

GenericOptionMenu::GenericOptionMenu (const CRect& frameSize, std::vector<CMenuItem> menuItems,
                                      const GenericOptionMenuTheme& menuTheme, const CPoint& where,
                                      bool awaitingOpeningRelease)
: CView (frameSize)
, items (std::move (menuItems))
, theme (menuTheme)
, openingPoint (where)
, awaitingOpeningRelease (awaitingOpeningRelease)
{
	// Items run down a column; a list taller than the frame goes on in further columns.
	CCoord width = 0.;
	// Example with boxPadding 4, itemHeight 20 and a frame 70 high: items start at 4, 24 and 44. A
	// fourth item would reach 84, plus padding 88 > 70, so it starts column 1 at 4, and the box is
	// 64 + 4 = 68 high.
	CCoord columnTop = theme.boxPadding;
	CCoord height = columnTop;
	int32_t column = 0;
	for (const CMenuItem& item : items)
	{
		const CCoord itemHeight = item.isSeparator () ? theme.separatorHeight : theme.itemHeight;
		// The first item of a column always stays in it, so every column holds at least one item
		// even when an item is taller than the frame.
		if (columnTop > theme.boxPadding &&
		    columnTop + itemHeight + theme.boxPadding > frameSize.getHeight ())
		{
			++column;
			columnTop = theme.boxPadding;
		}
		itemTops.push_back (columnTop);
		itemColumns.push_back (column);
		columnTop += itemHeight;
		height = std::max (height, columnTop);
		// Separators have no title and add no width.
		if (!item.isSeparator ())
			width = std::max (width, Platform::getStringWidth (theme.font, item.getTitle ()));
	}
	height += theme.boxPadding;
	// Every column gets this width, rounded up to a whole unit, so the columns line up side by
	// side.
	columnWidth = std::ceil (width + theme.checkColumnWidth + theme.rightMargin);
	width = columnWidth * (column + 1);
	// inside the frame, as far as it fits
	const CCoord left = std::max (frameSize.left, std::min (where.x, frameSize.right - width));
	const CCoord top = std::max (frameSize.top, std::min (where.y, frameSize.bottom - height));
	menuRect = CRect (left, top, left + width, top + height);
}

CRect GenericOptionMenu::getItemRect (int32_t index) const
{
	const auto i = static_cast<size_t> (index);
	// `at` checks the index; the other lists hold one entry per item, so they are indexed only
	// after that check passes.
	const CCoord top = menuRect.top + itemTops.at (i);
	const CCoord left = menuRect.left + columnWidth * itemColumns[i];
	const CCoord height = items[i].isSeparator () ? theme.separatorHeight : theme.itemHeight;
	return CRect (left, top, left + columnWidth, top + height);
}

int32_t GenericOptionMenu::enabledItemAt (const CPoint& where) const
{
	// The first enabled item whose rectangle holds the point wins; points in the padding or
	// outside the box give -1.
	for (int32_t index = 0; index < static_cast<int32_t> (items.size ()); ++index)
		if (items[static_cast<size_t> (index)].isEnabled () && getItemRect (index).pointInside (where))
			return index;
	return -1;
}

void GenericOptionMenu::highlight (int32_t index)
{
	// Only a change redraws, and then the whole box, since both the old and the new highlight
	// change.
	if (index == highlighted)
		return;
	highlighted = index;
	if (auto frame = getFrame ())
		frame->invalidRect (menuRect);
}

void GenericOptionMenu::close (int32_t pickedIndex)
{
	CFrame* frame = getFrame ();
	// Without a frame there is no modal view to end, so nothing happens and no action runs.
	if (!frame)
		return;
	// The modal view is ended first; the action is handed to the frame rather than called from
	// inside this event.
	frame->endModalView ();
	if (pickedIndex >= 0)
		if (auto action = items[static_cast<size_t> (pickedIndex)].getAction ())
			frame->doAfterEventProcessing (std::move (action));
}

void GenericOptionMenu::draw (CDrawContext* context)
{
	context->setLineWidth (1.);
	context->setFillColor (theme.backgroundColor);
	context->setFrameColor (theme.frameColor);
	CRect box = menuRect;
	// The box is inset by half the 1-pixel line, so the outline's stroke stays within menuRect.
	box.inset (0.5, 0.5);
	context->drawRoundRect (box, theme.roundRadius, kDrawFilledAndStroked);
	context->setFont (theme.font);
	for (int32_t index = 0; index < static_cast<int32_t> (items.size ()); ++index)
	{
		const CMenuItem& item = items[static_cast<size_t> (index)];
		CRect rect = getItemRect (index);
		if (item.isSeparator ())
		{
			// Rounded to a whole coordinate plus half a unit, so the 1-pixel separator line falls
			// on a single row.
			const CCoord y = std::round (rect.getCenter ().y) + 0.5;
			context->setFrameColor (theme.frameColor);
			context->drawLine (CPoint (rect.left + 6., y), CPoint (rect.right - 6., y));
			continue;
		}
		const bool selected = index == highlighted;
		if (selected)
		{
			context->setFillColor (theme.selectedBackgroundColor);
			context->drawRoundRect (CRect (rect).inset (3., 1.), theme.roundRadius - 2., kDrawFilled);
		}
		if (item.isChecked ())
		{
			// a check mark in the left column
			const CCoord x = rect.left + theme.checkColumnWidth / 2., y = rect.getCenter ().y;
			// The mark scales with the item height: with itemHeight 21 the unit is 3 and the
			// stroke is 2.25 wide.
			const CCoord unit = theme.itemHeight / 7.;
			context->setFrameColor (theme.checkColor);
			context->setLineWidth (unit * 0.75);
			context->setLineCap (kLineCapRound);
			context->drawPolyline ({CPoint (x - unit * 1.4, y), CPoint (x - unit * 0.4, y + unit),
			                        CPoint (x + unit * 1.5, y - unit * 1.1)},
			                       false);
			// Line cap and width are restored, because separators and later items draw with them.
			context->setLineCap (kLineCapButt);
			context->setLineWidth (1.);
		}
		context->setFontColor (!item.isEnabled () ? theme.disabledTextColor
		                       : selected        ? theme.selectedTextColor
		                                         : theme.textColor);
		context->drawString (item.getTitle (),
		                     CRect (rect.left + theme.checkColumnWidth, rect.top,
		                            rect.right - theme.rightMargin / 2., rect.bottom),
		                     kLeftText);
	}
}

CMouseEventResult GenericOptionMenu::onMouseDown (CPoint& where, const CButtonState&)
{
	// Any press means the opening press is over, so the next release may pick an item.
	awaitingOpeningRelease = false;
	// A press outside the box closes the menu without a pick, while one inside waits for the
	// release; either way the event is taken.
	if (!menuRect.pointInside (where))
		close ();
	return kMouseEventHandled;
}

CMouseEventResult GenericOptionMenu::onMouseMoved (CPoint& where, const CButtonState&)
{
	highlight (enabledItemAt (where));
	return kMouseEventHandled;
}

CMouseEventResult GenericOptionMenu::onMouseUp (CPoint& where, const CButtonState&)
{
	// The release counts as still at the opening when it is within kDragDistance on both axes. If
	// the menu opened at (100, 100), a release at (102, 101) counts as still at the opening, while
	// one at (104, 100) does not.
	const bool stillAtOpening = std::abs (where.x - openingPoint.x) <= kDragDistance &&
	                            std::abs (where.y - openingPoint.y) <= kDragDistance;
	const bool openingRelease = awaitingOpeningRelease;
	awaitingOpeningRelease = false;
	// The release of the press that opened the menu is ignored unless the pointer moved away, so a
	// plain click leaves the menu open.
	if (openingRelease && stillAtOpening)
		return kMouseEventHandled;
	const int32_t index = enabledItemAt (where);
	// A release over a disabled item or outside the box leaves the menu open.
	if (index >= 0)
		close (index);
	return kMouseEventHandled;
}

bool GenericOptionMenu::onWheel (const CPoint&, const float&, const CButtonState&)
{
	// Wheel turns are taken and do nothing.
	return true;
}

} // namespace VSTGUI
