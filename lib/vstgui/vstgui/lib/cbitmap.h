#pragma once

#include "crect.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace VSTGUI {

class IPlatformBitmap;

/** An image held in memory by the platform's graphics, in one or more variants: the image at
    its own size (scale factor 1) and sharper ones with 2 or 3 times its pixels, which the
    drawing picks for enlarged drawing. Its size is the size of the first variant. */
class CBitmap
{
public:
	struct Variant
	{
		IPlatformBitmap* bitmap;
		double scaleFactor;
	};

	/** Reads a PNG file; null when the file is missing or not a readable PNG. */
	static std::shared_ptr<CBitmap> loadPNG (const std::filesystem::path& path);

	explicit CBitmap (std::shared_ptr<IPlatformBitmap> platformBitmap);
	CBitmap (const CBitmap&) = delete;
	CBitmap& operator= (const CBitmap&) = delete;

	CCoord getWidth () const;
	CCoord getHeight () const;
	IPlatformBitmap* getPlatformBitmap () const { return variants.front ().bitmap.get (); }

	/** Adds a variant with `scaleFactor` times the pixels (false, and nothing added, when its
	    size is not the bitmap's times the factor or the factor is taken). */
	bool addBitmap (std::shared_ptr<IPlatformBitmap> platformBitmap, double scaleFactor);
	/** The variant to draw with at `scaleFactor`: the smallest one at least that sharp, else
	    the sharpest. */
	Variant getBestVariant (double scaleFactor) const;

private:
	struct Entry
	{
		std::shared_ptr<IPlatformBitmap> bitmap;
		double scaleFactor;
	};
	std::vector<Entry> variants;
};

} // namespace VSTGUI
