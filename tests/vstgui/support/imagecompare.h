// Comparisons of pictures (0xRRGGBB pixels, row by row) for the editor tests: how far two
// pictures differ, and how sharp the edges in a picture are, against the picture a stretched
// bitmap would give.
#pragma once

#include "vstgui/lib/crect.h"

#include <cstdint>
#include <vector>

namespace VeluneTest {

struct Picture
{
	int width {0};
	int height {0};
	std::vector<uint32_t> pixels;

	uint32_t at (int x, int y) const { return pixels[static_cast<size_t> (y) * static_cast<size_t> (width) + static_cast<size_t> (x)]; }
};

/** The mean difference of two pictures of one size over their colour channels, 0 to 255. */
double meanDifference (const Picture& a, const Picture& b);

/** `picture` enlarged twice by bilinear interpolation, as a bitmap stretched to 200 % looks. */
Picture stretchedTwice (const Picture& picture);

/** How sharp the edges inside `area` are: the mean square of the largest brightness step
    from each pixel to its right and lower neighbours. An edge drawn at twice the size stays
    about one pixel wide, so twice as many pixels take its full step; stretched, it spreads
    over two pixels with half steps, which halves this measure. */
double edgeSharpness (const Picture& picture, const VSTGUI::CRect& area);

} // namespace VeluneTest
