// What the tests of velune-render share: running it, sound files in and out,
// and a fixture with a folder of its own.
#pragma once

#include "runprogram.h"
#include "tempfolder.h"

#include <sndfile.h>

#include <filesystem>
#include <string>
#include <vector>

namespace velune {
namespace testing {

RunResult run (const std::string& program, const std::vector<std::string>& arguments,
               const std::string& environment = {});

/** velune-render with `arguments`, after the shell text `environment`. */
RunResult render (const std::vector<std::string>& arguments, const std::string& environment = {});

struct Sound
{
	SF_INFO info {};
	std::vector<double> samples;  // interleaved

	double at (sf_count_t frame, int channel) const
	{
		return samples[static_cast<size_t> (frame * info.channels + channel)];
	}
};

void writeSound (const std::filesystem::path& path, int channels, int rate, int format,
                 const std::vector<double>& interleaved);
Sound readSound (const std::filesystem::path& path);

/** Deterministic noise in -amplitude..amplitude. */
std::vector<double> noise (size_t count, double amplitude);

/** The whole content of a file; empty when it cannot be read. */
std::string fileContent (const std::filesystem::path& path);

class RenderTool : public TempFolderTest
{
protected:
	/** Where an install component goes in this test: below a staging folder
	    (DESTDIR), in the folder the build was configured with or else in
	    `homeFolder` below the home of the user who installs, a home of the test's. */
	std::filesystem::path installFolder (const std::string& configured, const std::string& homeFolder) const
	{
		return std::filesystem::path (folder.string () + (configured.empty () ? home ().string () + "/" + homeFolder : configured));
	}
	RunResult install (const std::string& component) const
	{
		return run (CMAKE_COMMAND, {"--install", VELUNE_BUILD_DIR, "--component", component},
		            "DESTDIR='" + folder.string () + "' HOME='" + home ().string () + "'");
	}
	std::filesystem::path home () const { return folder / "home"; }
};

} // namespace testing
} // namespace velune
