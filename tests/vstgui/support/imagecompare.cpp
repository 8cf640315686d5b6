#include "imagecompare.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace VeluneTest {

namespace {

int channel (uint32_t pixel, int shift)
{
	return static_cast<int> ((pixel >> shift) & 0xff);
}

double brightness (uint32_t pixel)
{
	return 0.299 * channel (pixel, 16) + 0.587 * channel (pixel, 8) + 0.114 * channel (pixel, 0);
}

} // namespace

double meanDifference (const Picture& a, const Picture& b)
{
	if (a.pixels.size () != b.pixels.size () || a.pixels.empty ())
		return 255.;
	double sum = 0.;
	for (size_t i = 0; i < a.pixels.size (); ++i)
		for (int shift : {0, 8, 16})
			sum += std::abs (channel (a.pixels[i], shift) - channel (b.pixels[i], shift));
	return sum / (3. * static_cast<double> (a.pixels.size ()));
}

Picture stretchedTwice (const Picture& picture)
{
	Picture result {picture.width * 2, picture.height * 2, {}};
	result.pixels.resize (static_cast<size_t> (result.width) * static_cast<size_t> (result.height));
	for (int y = 0; y < result.height; ++y)
		for (int x = 0; x < result.width; ++x)
		{
			// the source position of this pixel's centre, between the source pixels' centres
			const double sx = std::clamp ((x + 0.5) / 2. - 0.5, 0., picture.width - 1.);
			const double sy = std::clamp ((y + 0.5) / 2. - 0.5, 0., picture.height - 1.);
			const int x0 = static_cast<int> (sx), y0 = static_cast<int> (sy);
			const int x1 = std::min (x0 + 1, picture.width - 1), y1 = std::min (y0 + 1, picture.height - 1);
			const double fx = sx - x0, fy = sy - y0;
			uint32_t pixel = 0;
			for (int shift : {0, 8, 16})
			{
				const double top = channel (picture.at (x0, y0), shift) * (1. - fx) + channel (picture.at (x1, y0), shift) * fx;
				const double bottom = channel (picture.at (x0, y1), shift) * (1. - fx) + channel (picture.at (x1, y1), shift) * fx;
				pixel |= static_cast<uint32_t> (std::lround (top * (1. - fy) + bottom * fy)) << shift;
			}
			result.pixels[static_cast<size_t> (y) * static_cast<size_t> (result.width) + static_cast<size_t> (x)] = pixel;
		}
	return result;
}

double edgeSharpness (const Picture& picture, const VSTGUI::CRect& area)
{
	double sum = 0.;
	int count = 0;
	const int right = std::min (static_cast<int> (area.right), picture.width - 1);
	const int bottom = std::min (static_cast<int> (area.bottom), picture.height - 1);
	for (int y = std::max (0, static_cast<int> (area.top)); y < bottom; ++y)
		for (int x = std::max (0, static_cast<int> (area.left)); x < right; ++x)
		{
			const double here = brightness (picture.at (x, y));
			const double step = std::max (std::fabs (here - brightness (picture.at (x + 1, y))),
			                              std::fabs (here - brightness (picture.at (x, y + 1))));
			sum += step * step;
			++count;
		}
	return count ? sum / count : 0.;
}

} // namespace VeluneTest
