#include "fixturefolder.h"

#include <cairo.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace VeluneTest {

FixtureFolder::FixtureFolder ()
{
	std::string pattern = (std::filesystem::temp_directory_path () / "velune-test-XXXXXX").string ();
	if (!mkdtemp (pattern.data ()))
		throw std::runtime_error ("cannot create a temporary folder");
	folder = pattern;
}

FixtureFolder::~FixtureFolder ()
{
	std::error_code ignored;
	std::filesystem::remove_all (folder, ignored);
}

void FixtureFolder::writeText (const std::string& name, const std::string& text) const
{
	std::ofstream (file (name), std::ios::binary) << text;
}

namespace {
void setColor (cairo_t* cairo, uint32_t rgb)
{
	cairo_set_source_rgb (cairo, ((rgb >> 16) & 0xff) / 255., ((rgb >> 8) & 0xff) / 255.,
	                      (rgb & 0xff) / 255.);
}
} // namespace

void FixtureFolder::writePNG (const std::string& name, int width, int height, uint32_t rgb) const
{
	writeTwoStatePNG (name, width, height, rgb, rgb);
}

void FixtureFolder::writeTwoStatePNG (const std::string& name, int width, int height,
                                      uint32_t top, uint32_t bottom) const
{
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	cairo_t* cairo = cairo_create (surface);
	setColor (cairo, top);
	cairo_rectangle (cairo, 0, 0, width, height / 2.);
	cairo_fill (cairo);
	setColor (cairo, bottom);
	cairo_rectangle (cairo, 0, height / 2., width, height / 2.);
	cairo_fill (cairo);
	cairo_destroy (cairo);
	cairo_surface_write_to_png (surface, file (name).c_str ());
	cairo_surface_destroy (surface);
}

} // namespace VeluneTest
