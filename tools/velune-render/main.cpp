// velune-render: renders a sound file (or a built-in test sound or impulse) through the
// Olvana Velune bundle, loading it as a host does.
#include "audiofile.h"
#include "programpath.h"
#include "progressbar.h"
#include "renderer.h"
#include "renderoptions.h"
#include "safefilewrite.h"
#include "testsound.h"
#if VELUNE_RENDER_PLOTS
#include "plot.h"
#endif

#include <filesystem>
#include <iostream>

namespace {

using namespace velune::render;

/** The bundle built beside this program, else the one installed with it; their places
    relative to the program are fixed by the build (VELUNE_BUNDLE_FROM_PROGRAM,
    VELUNE_INSTALLED_BUNDLE_FROM_PROGRAM). */
std::string defaultBundlePath ()
{
	return velune::tools::firstBesideProgram ({VELUNE_BUNDLE_FROM_PROGRAM, VELUNE_INSTALLED_BUNDLE_FROM_PROGRAM});
}

/** The bundle that --plugin names: the bundle itself, or a folder that holds
    it (such as a host's VST 3 search path). */
std::string pluginBundle (const std::string& path)
{
	namespace fs = std::filesystem;
	const fs::path given = fs::u8path (path);
	const fs::path inside = given / (fs::u8path (VELUNE_BUNDLE_FROM_PROGRAM).filename ());
	std::error_code ignored;
	if (!fs::exists (given / "Contents", ignored) && fs::is_directory (inside, ignored))
		return inside.u8string ();
	return path;
}

int fail (const std::string& message)
{
	std::cerr << "velune-render: " << message << "\n";
	return 1;
}

AudioFile builtInInput (const RenderOptions& options)
{
	AudioFile input;
	input.sampleRate = options.builtInRate;
	if (options.builtIn == BuiltInInput::impulse)
	{
		input.format = impulseFormat ();
		input.signal = makeImpulse ();
	}
	else
	{
		input.format = testSoundFormat ();
		input.signal = makeTestSound (input.sampleRate);
	}
	return input;
}

#if VELUNE_RENDER_PLOTS
std::string plotTitle (const RenderOptions& options)
{
	const std::string from = !options.inputPath.empty ()
	                             ? std::filesystem::path (options.inputPath).filename ().string ()
	                         : options.builtIn == BuiltInInput::impulse ? "impulse response"
	                                                                    : "built-in test sound";
	return "Olvana Velune: " + from + " -> " + std::filesystem::path (options.outputPath).filename ().string ();
}
#endif

} // namespace

int main (int argc, char** argv)
{
	RenderOptions options;
	std::string error;
	if (!parseRenderOptions (argc, argv, options, error))
		return fail (error);
	if (options.help)
	{
		std::cout << velune::tools::helpText (renderHelp ());
		return 0;
	}
#if !VELUNE_RENDER_PLOTS
	if (!options.plotPath.empty ())
		return fail ("this build draws no plots (it was built without cairo)");
#endif

	AudioFile input;
	if (options.inputPath.empty ())
		input = builtInInput (options);
	else if (!readAudioFile (options.inputPath, input, error))
		return fail (error);

	// What cannot be written is refused before the render, not after it.
	AudioFile output;
	output.sampleRate = input.sampleRate;
	std::filesystem::path target;
	if (!outputFormatFor (options.outputPath, input.format, input.sampleRate, output.format, error) ||
	    !velune::safefile::resolveWriteTarget (std::filesystem::u8path (options.outputPath), target, error) ||
	    (!options.plotPath.empty () &&
	     !velune::safefile::resolveWriteTarget (std::filesystem::u8path (options.plotPath), target, error)))
		return fail (error);

	ProgressBar progress (kStandardError, input.sampleRate);
	RenderSettings settings;
	settings.bundlePath = options.pluginPath.empty () ? defaultBundlePath () : pluginBundle (options.pluginPath);
	settings.parameters = options.parameters;
	settings.progress = [&progress] (int64_t done, int64_t total) { progress.update (done, total); };

	SettingTexts texts;
	if (!renderThroughPlugin (settings, input.signal, input.sampleRate, output.signal, texts, error) ||
	    !writeAudioFile (options.outputPath, output, error))
		return fail (error);
#if VELUNE_RENDER_PLOTS
	if (!options.plotPath.empty ())
	{
		texts.push_back (std::to_string (static_cast<long> (input.sampleRate)) + " Hz");
		const PlotContent plot {&input.signal, &output.signal, input.sampleRate, plotTitle (options), texts};
		if (!writePlot (options.plotPath, plot, error))
			return fail (error);
	}
#endif
	return 0;
}
