#pragma once

#include "ccolor.h"

#include <vector>

namespace VSTGUI {

/** Colours along a line from 0 to 1: each stop is a colour at a position; between stops the
    colours blend, before the first and after the last they stay. */
class CGradient
{
public:
	struct ColorStop
	{
		double start;
		CColor color;
	};

	CGradient () = default;
	/** Stops in any order, positions limited to 0..1. */
	explicit CGradient (std::vector<ColorStop> stops);

	/** The stops, by position. */
	const std::vector<ColorStop>& getColorStops () const { return stops; }
	bool empty () const { return stops.empty (); }

private:
	std::vector<ColorStop> stops;
};

} // namespace VSTGUI
