/*
 * Plain geometry values for views: a point and an axis-aligned rectangle in CCoord units, with the
 * size, containment, offset, inset, union and intersection arithmetic used by layout, hit testing
 * and redraw areas. The rectangle operations change the rectangle in place and return it, so they
 * can be chained.
 */
#pragma once

#include "vstguibase.h"

#include <algorithm>

namespace VSTGUI {

struct CPoint
{
	CCoord x {0.};
	CCoord y {0.};

	constexpr CPoint () = default;
	constexpr CPoint (CCoord x, CCoord y) : x (x), y (y) {}

	CPoint& offset (CCoord dx, CCoord dy)
	{
		x += dx;
		y += dy;
		return *this;
	}
	bool operator== (const CPoint& other) const { return x == other.x && y == other.y; }
	bool operator!= (const CPoint& other) const { return !(*this == other); }
};

/** An axis-aligned rectangle; right and bottom are exclusive. */
struct CRect
{
	CCoord left {0.};
	CCoord top {0.};
	CCoord right {0.};
	CCoord bottom {0.};

	constexpr CRect () = default;
	constexpr CRect (CCoord left, CCoord top, CCoord right, CCoord bottom)
	: left (left), top (top), right (right), bottom (bottom)
	{
	}
	constexpr CRect (const CPoint& origin, const CPoint& size)
	: left (origin.x), top (origin.y), right (origin.x + size.x), bottom (origin.y + size.y)
	{
	}

	CCoord getWidth () const { return right - left; }
	CCoord getHeight () const { return bottom - top; }
	CPoint getTopLeft () const { return {left, top}; }
	CPoint getSize () const { return {getWidth (), getHeight ()}; }
	CPoint getCenter () const { return {left + getWidth () / 2., top + getHeight () / 2.}; }
	// A rectangle whose right or bottom edge is not past its left or top edge counts as empty, so
	// zero-width and flipped rectangles are empty too.
	bool isEmpty () const { return right <= left || bottom <= top; }

	bool pointInside (const CPoint& p) const
	{
		// Right and bottom are exclusive: in (0, 0, 10, 10) the point (9.5, 0) lies inside, but
		// (10, 0) does not.
		return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
	}

	CRect& offset (CCoord dx, CCoord dy)
	{
		left += dx;
		right += dx;
		top += dy;
		bottom += dy;
		return *this;
	}
	// Positive amounts shrink the rectangle on both sides and negative ones grow it; (0, 0, 10,
	// 10) inset by (2, 1) becomes (2, 1, 8, 9).
	CRect& inset (CCoord dx, CCoord dy)
	{
		left += dx;
		right -= dx;
		top += dy;
		bottom -= dy;
		return *this;
	}
	/** Grows this rectangle to cover `other` as well; an empty rectangle takes `other`. */
	CRect& unite (const CRect& other)
	{
		// An empty `other` leaves this rectangle as it is, so an empty rectangle never widens a
		// union.
		if (other.isEmpty ())
			return *this;
		if (isEmpty ())
			return *this = other;
		left = std::min (left, other.left);
		top = std::min (top, other.top);
		right = std::max (right, other.right);
		bottom = std::max (bottom, other.bottom);
		return *this;
	}
	/** Shrinks this rectangle to its intersection with `other`. */
	CRect& bound (const CRect& other)
	{
		left = std::max (left, other.left);
		top = std::max (top, other.top);
		// Right and bottom never fall below the new left and top, so with no overlap the result is
		// empty rather than flipped: (0, 0, 10, 10) bounded by (20, 0, 30, 10) gets left 20 and
		// right max(20, 10) = 20.
		right = std::max (left, std::min (right, other.right));
		bottom = std::max (top, std::min (bottom, other.bottom));
		return *this;
	}

	bool operator== (const CRect& o) const
	{
		return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
	}
	bool operator!= (const CRect& o) const { return !(*this == o); }
};

} // namespace VSTGUI
