#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

/** An image in memory: premultiplied 0xAARRGGBB pixels, row by row, as the platform's
    graphics draw them. */
class PixelImage
{
public:
	PixelImage (int width, int height) : width (width), height (height), pixels (size_t (width) * size_t (height)) {}

	/** Reads a PNG file; null when it is missing or no readable PNG. */
	static std::unique_ptr<PixelImage> readPNG (const std::filesystem::path& file);
	/** The image as the bytes of a PNG file; false when it cannot be encoded. */
	bool encodePNG (std::string& bytes) const;

	int getWidth () const { return width; }
	int getHeight () const { return height; }
	uint32_t* data () { return pixels.data (); }
	const uint32_t* data () const { return pixels.data (); }
	/** The colour at (x, y) as 0xRRGGBB. */
	uint32_t rgb (int x, int y) const { return pixels[size_t (y) * size_t (width) + size_t (x)] & 0xffffff; }

private:
	int width;
	int height;
	std::vector<uint32_t> pixels;
};

} // namespace VSTGUI
