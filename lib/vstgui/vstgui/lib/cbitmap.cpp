#include "cbitmap.h"

#include "platform/iplatformgraphics.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

std::shared_ptr<CBitmap> CBitmap::loadPNG (const std::filesystem::path& path)
{
	auto platformBitmap = Platform::loadPNG (path);
	return platformBitmap ? std::make_shared<CBitmap> (std::move (platformBitmap)) : nullptr;
}

CBitmap::CBitmap (std::shared_ptr<IPlatformBitmap> platformBitmap)
: variants {{std::move (platformBitmap), 1.}}
{
}

CCoord CBitmap::getWidth () const
{
	return getPlatformBitmap ()->getSize ().x;
}

CCoord CBitmap::getHeight () const
{
	return getPlatformBitmap ()->getSize ().y;
}

bool CBitmap::addBitmap (std::shared_ptr<IPlatformBitmap> platformBitmap, double scaleFactor)
{
	const CPoint size = platformBitmap->getSize ();
	const bool fits = std::round (getWidth () * scaleFactor) == size.x &&
	                  std::round (getHeight () * scaleFactor) == size.y;
	const bool taken = std::any_of (variants.begin (), variants.end (),
	                                [&] (const Entry& e) { return e.scaleFactor == scaleFactor; });
	if (!fits || taken || !(scaleFactor > 1.))
		return false;
	variants.push_back ({std::move (platformBitmap), scaleFactor});
	std::sort (variants.begin (), variants.end (),
	           [] (const Entry& a, const Entry& b) { return a.scaleFactor < b.scaleFactor; });
	return true;
}

CBitmap::Variant CBitmap::getBestVariant (double scaleFactor) const
{
	for (const Entry& entry : variants)
		if (entry.scaleFactor >= scaleFactor - 1e-9)
			return {entry.bitmap.get (), entry.scaleFactor};
	return {variants.back ().bitmap.get (), variants.back ().scaleFactor};
}

} // namespace VSTGUI
