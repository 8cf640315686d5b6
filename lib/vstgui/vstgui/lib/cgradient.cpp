/*
 * Keeps a gradient's stops limited to 0..1 and sorted by position; the stable sort leaves stops at
 * equal positions in the order given.
 */
#include "cgradient.h"

#include <algorithm>

namespace VSTGUI {

CGradient::CGradient (std::vector<ColorStop> colorStops) : stops (std::move (colorStops))
{
	for (auto& stop : stops)
		stop.start = std::clamp (stop.start, 0., 1.);
	std::stable_sort (stops.begin (), stops.end (),
	                  [] (const ColorStop& a, const ColorStop& b) { return a.start < b.start; });
}

} // namespace VSTGUI
