// velune-render: renders a sound file (or a built-in test sound) through the
// Olvana Velune bundle, loading it as a host does.
#include "audiofile.h"
#include "programpath.h"
#include "renderer.h"
#include "renderoptions.h"
#include "testsound.h"

#include <filesystem>
#include <iostream>

namespace {

using namespace velune::render;

/** The bundle built beside this program; its place relative to the program
    is fixed by the build (VELUNE_BUNDLE_FROM_PROGRAM). */
std::string defaultBundlePath ()
{
	return velune::tools::besideProgram (VELUNE_BUNDLE_FROM_PROGRAM);
}

int fail (const std::string& message)
{
	std::cerr << "velune-render: " << message << "\n";
	return 1;
}

} // namespace

int main (int argc, char** argv)
{
	RenderOptions options;
	std::string error;
	if (!parseRenderOptions (argc, argv, options, error))
		return fail (error);
	if (options.help)
	{
		std::cout << usageText ();
		return 0;
	}

	AudioFile input;
	if (options.inputPath.empty ())
	{
		input.sampleRate = kTestSoundSampleRate;
		input.format = testSoundFormat ();
		input.signal = makeTestSound (kTestSoundSampleRate);
	}
	else if (!readAudioFile (options.inputPath, input, error))
		return fail (error);

	RenderSettings settings;
	settings.bundlePath = options.pluginPath.empty () ? defaultBundlePath () : options.pluginPath;
	settings.parameters = options.parameters;

	AudioFile output;
	output.sampleRate = input.sampleRate;
	output.format = input.format;
	if (!renderThroughPlugin (settings, input.signal, input.sampleRate, output.signal, error) ||
	    !writeAudioFile (options.outputPath, output, error))
		return fail (error);
	return 0;
}
