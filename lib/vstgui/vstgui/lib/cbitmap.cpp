#include "cbitmap.h"

#include "platform/iplatformgraphics.h"

namespace VSTGUI {

std::shared_ptr<CBitmap> CBitmap::loadPNG (const std::filesystem::path& path)
{
	auto platformBitmap = Platform::loadPNG (path);
	return platformBitmap ? std::make_shared<CBitmap> (std::move (platformBitmap)) : nullptr;
}

CBitmap::CBitmap (std::shared_ptr<IPlatformBitmap> platformBitmap)
: platformBitmap (std::move (platformBitmap))
{
}

CCoord CBitmap::getWidth () const
{
	return platformBitmap->getSize ().x;
}

CCoord CBitmap::getHeight () const
{
	return platformBitmap->getSize ().y;
}

} // namespace VSTGUI
