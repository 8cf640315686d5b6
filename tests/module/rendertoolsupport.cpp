#include "rendertoolsupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace velune {
namespace testing {

namespace fs = std::filesystem;

RunResult run (const std::string& program, const std::vector<std::string>& arguments,
               const std::string& environment)
{
	return runProgram (program, arguments, environment);
}

RunResult render (const std::vector<std::string>& arguments, const std::string& environment)
{
	return run (VELUNE_RENDER, arguments, environment);
}

void writeSound (const fs::path& path, int channels, int rate, int format,
                 const std::vector<double>& interleaved)
{
	SF_INFO info {};
	info.channels = channels;
	info.samplerate = rate;
	info.format = format;
	SNDFILE* file = sf_open (path.c_str (), SFM_WRITE, &info);
	ASSERT_NE (file, nullptr) << sf_strerror (nullptr);
	sf_writef_double (file, interleaved.data (), static_cast<sf_count_t> (interleaved.size ()) / channels);
	sf_close (file);
}

Sound readSound (const fs::path& path)
{
	Sound sound;
	SNDFILE* file = sf_open (path.c_str (), SFM_READ, &sound.info);
	EXPECT_NE (file, nullptr) << path;
	if (!file)
		return sound;
	sound.samples.resize (static_cast<size_t> (sound.info.frames * sound.info.channels));
	sf_readf_double (file, sound.samples.data (), sound.info.frames);
	sf_close (file);
	return sound;
}

std::vector<double> noise (size_t count, double amplitude)
{
	std::vector<double> samples (count);
	uint32_t state = 12345;
	for (double& sample : samples)
	{
		state = state * 1664525u + 1013904223u;
		sample = amplitude * (static_cast<int32_t> (state) / 2147483648.0);
	}
	return samples;
}

std::string fileContent (const fs::path& path)
{
	std::ifstream file (path, std::ios::binary);
	return std::string (std::istreambuf_iterator<char> (file), {});
}

} // namespace testing
} // namespace velune
