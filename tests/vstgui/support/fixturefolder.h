#pragma once

#include <cstdint>
#include <string>

namespace VeluneTest {

/** A fresh temporary folder, removed with everything in it when the object goes. */
class FixtureFolder
{
public:
	FixtureFolder ();
	~FixtureFolder ();
	FixtureFolder (const FixtureFolder&) = delete;
	FixtureFolder& operator= (const FixtureFolder&) = delete;

	const std::string& path () const { return folder; }
	std::string file (const std::string& name) const { return folder + "/" + name; }

	void writeText (const std::string& name, const std::string& text) const;
	/** A PNG of one colour (0xRRGGBB). */
	void writePNG (const std::string& name, int width, int height, uint32_t rgb) const;
	/** A PNG whose upper half has colour `top`, lower half `bottom` (two-state button image). */
	void writeTwoStatePNG (const std::string& name, int width, int height, uint32_t top,
	                       uint32_t bottom) const;

private:
	std::string folder;
};

} // namespace VeluneTest
