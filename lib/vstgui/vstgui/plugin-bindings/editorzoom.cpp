#include "editorzoom.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

EditorZoom::EditorZoom (const CPoint& templateSize) : templateSize (templateSize), maxZoom (kMaxZoom)
{
	const CCoord largestSide = std::max (templateSize.x, templateSize.y);
	if (largestSide > 0.)
		maxZoom = std::clamp (kMaxPixelsPerSide / largestSide, kMinZoom, kMaxZoom);
}

double EditorZoom::limit (double zoom) const
{
	return std::isnan (zoom) ? 1. : std::clamp (zoom, kMinZoom, maxZoom);
}

CPoint EditorZoom::pixelSizeFor (double zoom) const
{
	zoom = limit (zoom);
	return {std::max (1., std::round (templateSize.x * zoom)),
	        std::max (1., std::round (templateSize.y * zoom))};
}

double EditorZoom::zoomFor (const CPoint& pixelSize) const
{
	if (!(templateSize.x > 0.) || !(templateSize.y > 0.))
		return 1.;
	return limit (std::min (pixelSize.x / templateSize.x, pixelSize.y / templateSize.y));
}

CPoint EditorZoom::constrain (const CPoint& proposed) const
{
	return pixelSizeFor (zoomFor (proposed));
}

} // namespace VSTGUI
