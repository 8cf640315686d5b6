#pragma once

#include "crect.h"

#include <filesystem>
#include <memory>

namespace VSTGUI {

class IPlatformBitmap;

/** An image held in memory by the platform's graphics. */
class CBitmap
{
public:
	/** Reads a PNG file; null when the file is missing or not a readable PNG. */
	static std::shared_ptr<CBitmap> loadPNG (const std::filesystem::path& path);

	explicit CBitmap (std::shared_ptr<IPlatformBitmap> platformBitmap);
	CBitmap (const CBitmap&) = delete;
	CBitmap& operator= (const CBitmap&) = delete;

	CCoord getWidth () const;
	CCoord getHeight () const;
	IPlatformBitmap* getPlatformBitmap () const { return platformBitmap.get (); }

private:
	std::shared_ptr<IPlatformBitmap> platformBitmap;
};

} // namespace VSTGUI
