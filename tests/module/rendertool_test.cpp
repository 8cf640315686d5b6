// velune-render, run as a user runs it: files in, files out, one-line errors.
#include "bundlepaths.h"
#include "rendertoolsupport.h"

#include <cairo.h>
#include <pty.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;

TEST_F (RenderTool, WithoutInputRendersTheTestSoundToAStereoWav)
{
	const RunResult result = render ({file ("demo.wav")});
	ASSERT_EQ (result.exitCode, 0) << result.output;
	EXPECT_EQ (result.output, "");

	const Sound sound = readSound (file ("demo.wav"));
	EXPECT_EQ (sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
	EXPECT_EQ (sound.info.samplerate, 48000);
	EXPECT_EQ (sound.info.channels, 2);
	// 2 s of sound, then the tail: Rvb Time 0.35 s plus half a second.
	EXPECT_NEAR (sound.info.frames, 96000 + 40800, 1);
	double peak = 0.0;
	for (double sample : sound.samples)
		peak = std::max (peak, std::fabs (sample));
	EXPECT_GT (peak, 0.1);
	EXPECT_LT (peak, 1.0);
	EXPECT_EQ (fs::directory_iterator (folder)->path ().filename (), "demo.wav")
	    << "no temporary file left behind";
}

TEST_F (RenderTool, MonoInputFeedsBothChannelsAndKeepsFormatAndRate)
{
	// Mix 0 leaves the dry signal times Level, from the very first sample:
	// the values are in place before the processor starts.
	const std::vector<double> input = noise (44100, 0.5);
	writeSound (file ("in.wav"), 1, 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_16, input);
	const RunResult result = render ({"--mix", "0", "--level=-12", file ("in.wav"), file ("out.wav")});
	ASSERT_EQ (result.exitCode, 0) << result.output;

	const Sound sound = readSound (file ("out.wav"));
	EXPECT_EQ (sound.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
	EXPECT_EQ (sound.info.samplerate, 44100);
	ASSERT_EQ (sound.info.channels, 2);
	ASSERT_GT (sound.info.frames, 44100);
	const double gain = std::pow (10.0, -12.0 / 20.0);
	const double lsb = 1.0 / 32768.0;
	for (sf_count_t n = 0; n < 44100; ++n)
	{
		ASSERT_NEAR (sound.at (n, 0), input[static_cast<size_t> (n)] * gain, 1.5 * lsb) << n;
		ASSERT_EQ (sound.at (n, 0), sound.at (n, 1)) << n;
	}
}

TEST_F (RenderTool, BypassPassesTheInputThroughUnchanged)
{
	std::vector<double> input = noise (2 * 48000, 0.7);
	writeSound (file ("in.wav"), 2, 48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, input);
	const RunResult result = render ({"--bypass", file ("in.wav"), file ("out.wav")});
	ASSERT_EQ (result.exitCode, 0) << result.output;

	const Sound sound = readSound (file ("out.wav"));
	ASSERT_GT (sound.samples.size (), input.size ());
	for (size_t i = 0; i < input.size (); ++i)
		ASSERT_EQ (sound.samples[i], static_cast<float> (input[i])) << i;
	for (size_t i = input.size (); i < sound.samples.size (); ++i)
		ASSERT_EQ (sound.samples[i], 0.0) << i;
}

TEST_F (RenderTool, TheFirstKeptSampleAlreadyHasTheFullReverb)
{
	// An impulse at the start and the same impulse half a second later give
	// the same response: the activation's rebuild was over before the first
	// kept sample.
	const size_t delay = 24000;
	std::vector<double> early (48000 * 2, 0.0);
	std::vector<double> late ((48000 + delay) * 2, 0.0);
	early[0] = early[1] = 0.5;
	late[delay * 2] = late[delay * 2 + 1] = 0.5;
	writeSound (file ("early.wav"), 2, 48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, early);
	writeSound (file ("late.wav"), 2, 48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, late);
	ASSERT_EQ (render ({"--predelay", "5", file ("early.wav"), file ("early-out.wav")}).exitCode, 0);
	ASSERT_EQ (render ({"--predelay", "5", file ("late.wav"), file ("late-out.wav")}).exitCode, 0);

	const Sound earlyOut = readSound (file ("early-out.wav"));
	const Sound lateOut = readSound (file ("late-out.wav"));
	ASSERT_EQ (lateOut.info.frames, earlyOut.info.frames + static_cast<sf_count_t> (delay));
	double wetEnergy = 0.0;
	for (sf_count_t n = 0; n < earlyOut.info.frames; ++n)
		for (int ch = 0; ch < 2; ++ch)
		{
			ASSERT_NEAR (earlyOut.at (n, ch), lateOut.at (n + delay, ch), 1e-6) << n;
			if (n > 0)
				wetEnergy += earlyOut.at (n, ch) * earlyOut.at (n, ch);
		}
	EXPECT_GT (wetEnergy, 1e-3);
}

TEST_F (RenderTool, RefusesBadInputWithOneLineAndLeavesOutAlone)
{
	std::ofstream (file ("text.wav")) << "this is not a sound file\n";
	writeSound (file ("three.wav"), 3, 48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
	            std::vector<double> (3 * 100, 0.0));
	writeSound (file ("in.wav"), 1, 48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
	            std::vector<double> (100, 0.0));
	const std::string out = file ("out.wav");
	const std::string in = file ("in.wav");

	struct Case
	{
		std::vector<std::string> arguments;
		std::vector<std::string> expectedParts;
	};
	const Case cases[] = {
	    {{"--mix", "150", in, out}, {"--mix 150", "Mix takes 0 to 100 %"}},
	    {{"--level", "loud", in, out}, {"not a number", "Level takes -36 to 12 dB"}},
	    {{"--predelay=0.5", in, out}, {"out of range", "Predelay takes 1 to 250 ms"}},
	    {{"--rvb-time", "nan", in, out}, {"not a number", "Rvb Time takes 0.2 to 1.2 s"}},
	    {{"--diffusion", "12%", in, out}, {"not a number", "Diffusion takes 0 to 100 %"}},
	    {{"--lpcut", "20000", in, out}, {"out of range", "LPCut takes 500 to 16000 Hz"}},
	    {{in, "--lpcut"}, {"--lpcut needs a value"}},
	    {{"--frobnicate", in, out}, {"unknown option '--frobnicate'"}},
	    {{}, {"too few files"}},
	    {{in, in, out}, {"too many files"}},
	    {{file ("missing.wav"), out}, {"cannot read", "missing.wav"}},
	    {{file ("text.wav"), out}, {"cannot read", "text.wav"}},
	    {{file ("three.wav"), out}, {"3 channels"}},
	    {{"--plugin", file ("nowhere.vst3"), in, out}, {"no VST 3 bundle", "nowhere.vst3"}},
	    {{"--preset", file ("missing.vstpreset"), in, out},
	     {"cannot read the preset", "missing.vstpreset", "No such file or directory"}},
	    {{"--preset", file ("text.wav"), in, out}, {"is not a VST 3 preset", "text.wav"}},
	    {{"--impulse", in, out}, {"--impulse renders an impulse of its own"}},
	    {{"--rate", "44100", in, out}, {"--rate sets the rate of a built-in input"}},
	    {{"--rate", "7", out}, {"--rate '7' is not a whole number of Hz from 8000 to 384000"}},
	    {{"--rate", "7999", out}, {"--rate '7999'"}},
	    {{"--rate", "384001", out}, {"--rate '384001'"}},
	    {{"--rate", "44100.5", out}, {"--rate '44100.5'"}},
	    {{"--rate", "48k", out}, {"--rate '48k'"}},
	    {{"--bypass", "1", in, out}, {"--bypass takes no value"}},
	    {{"--bypass=on", in, out}, {"--bypass takes no value"}},
	    {{"--impulse=1", out}, {"--impulse takes no value"}},
	    {{"--plugin", folder.string (), in, out}, {"is no VST 3 bundle", "give the .vst3 bundle itself"}},
	    {{in, "-"}, {"'-' is no file"}},
	};

	std::ofstream (out) << "an earlier render";
	for (const Case& test : cases)
	{
		const RunResult result = render (test.arguments);
		SCOPED_TRACE (result.output);
		EXPECT_NE (result.exitCode, 0);
		EXPECT_EQ (result.output.rfind ("velune-render: ", 0), 0u);
		EXPECT_EQ (std::count (result.output.begin (), result.output.end (), '\n'), 1);
		for (const std::string& part : test.expectedParts)
			EXPECT_NE (result.output.find (part), std::string::npos) << part;
		std::ifstream kept (out);
		EXPECT_EQ (std::string (std::istreambuf_iterator<char> (kept), {}), "an earlier render");
	}
}

TEST_F (RenderTool, PresetComesFirstAndParameterOptionsOverrideIt)
{
	// "Wet Only": Level -3 dB, Mix 100 %. An impulse at the start shows the dry part at once.
	std::vector<double> impulse (2 * 4800, 0.0);
	impulse[0] = impulse[1] = 0.5;
	writeSound (file ("in.wav"), 2, 48000, SF_FORMAT_WAV | SF_FORMAT_DOUBLE, impulse);
	const std::string preset = std::string (VELUNE_PRESET_DIR) + "/Wet Only.vstpreset";
	auto firstSample = [&] (const std::vector<std::string>& options) {
		std::vector<std::string> arguments = options;
		arguments.insert (arguments.end (), {file ("in.wav"), file ("out.wav")});
		const RunResult result = render (arguments);
		EXPECT_EQ (result.exitCode, 0) << result.output;
		return readSound (file ("out.wav")).at (0, 0);
	};
	const double presetLevel = std::pow (10.0, -3.0 / 20.0);
	EXPECT_NEAR (firstSample ({"--preset", preset}), 0.0, 1e-12) << "no dry signal";
	EXPECT_NEAR (firstSample ({"--preset", preset, "--mix", "0"}), 0.5 * presetLevel, 1e-9);
	EXPECT_NEAR (firstSample ({"--mix", "0", "--preset", preset}), 0.5 * presetLevel, 1e-9)
	    << "wherever the option stands";
	EXPECT_NEAR (firstSample ({"--mix", "0"}), 0.5, 1e-9) << "without the preset: the default level";
}

TEST_F (RenderTool, PresetsAreNamedAsTheEditorListsThem)
{
	// An impulse at the start: the first sample is the dry part, Level times (1 - Mix).
	std::vector<double> impulse (2 * 4800, 0.0);
	impulse[0] = impulse[1] = 0.5;
	writeSound (file ("in.wav"), 2, 48000, SF_FORMAT_WAV | SF_FORMAT_DOUBLE, impulse);
	const fs::path factory = VELUNE_PRESET_DIR;
	const fs::path user = home () / ".vst3" / "presets" / "Olvana Soft" / "Olvana Velune";
	fs::create_directories (user);
	fs::copy_file (factory / "Wet Only.vstpreset", user / "All Wet.vstpreset");
	const std::string environment = "HOME='" + home ().string () + "'";
	auto renderWith = [&] (const std::string& preset) {
		return render ({"--preset", preset, file ("in.wav"), file ("out.wav")}, environment);
	};
	auto firstSample = [&] (const std::string& preset) {
		const RunResult result = renderWith (preset);
		EXPECT_EQ (result.exitCode, 0) << preset << ": " << result.output;
		return readSound (file ("out.wav")).at (0, 0);
	};
	EXPECT_NEAR (firstSample ("Vocal Swell"), 0.5 * 0.65, 1e-9) << "Mix 35 %";
	for (const char* name : {"Wet Only", "wet only", "All Wet"})
		EXPECT_NEAR (firstSample (name), 0.0, 1e-12) << name << ": Mix 100 %";

	const RunResult unknown = renderWith ("Vocal Swel");
	EXPECT_NE (unknown.exitCode, 0);
	EXPECT_EQ (unknown.output.rfind ("velune-render: no preset is named 'Vocal Swel'; the presets are:\n"
	                                 "  Factory:\n    Dark Swell\n    Guitar Lead-In\n",
	                                 0),
	           0u)
	    << unknown.output;
	for (const char* listed : {"\n    Wet Only\n  User:\n", "\n    All Wet\n"})
		EXPECT_NE (unknown.output.find (listed), std::string::npos) << listed << " in " << unknown.output;

	// A user's preset with a factory preset's name and other values: the files to choose from.
	fs::copy_file (factory / "Wet Only.vstpreset", user / "Vocal Swell.vstpreset");
	const RunResult twice = renderWith ("Vocal Swell");
	EXPECT_NE (twice.exitCode, 0);
	for (const fs::path& choice :
	     {fs::path ("Resources") / "presets" / "Vocal Swell.vstpreset", user / "Vocal Swell.vstpreset"})
		EXPECT_NE (twice.output.find (choice.string ()), std::string::npos) << choice << " in " << twice.output;
	EXPECT_NEAR (firstSample ((user / "Vocal Swell.vstpreset").string ()), 0.0, 1e-12) << "a file, by its path";
}

TEST_F (RenderTool, ImpulseRendersTheImpulseResponse)
{
	const RunResult result = render ({"--impulse", "--predelay", "50", "--rvb-time", "0.5", "--mix", "100",
	                                  "--rate", "44100", file ("ir.wav")});
	ASSERT_EQ (result.exitCode, 0) << result.output;
	const Sound ir = readSound (file ("ir.wav"));
	EXPECT_EQ (ir.info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
	EXPECT_EQ (ir.info.samplerate, 44100);
	ASSERT_EQ (ir.info.channels, 2);
	// The impulse, then the tail: Rvb Time plus half a second, which holds the predelay too.
	EXPECT_EQ (ir.info.frames, 1 + 44100);
	// (What remains of the plug-in's 1e-18 offset against subnormal numbers is no sound.)
	EXPECT_NEAR (ir.at (0, 0), 0.0, 1e-12) << "no dry signal at Mix 100 %";
	auto energy = [&] (double from, double to) {
		double sum = 0.0;
		for (auto n = static_cast<sf_count_t> (from * 44100); n < static_cast<sf_count_t> (to * 44100); ++n)
			sum += ir.at (n, 0) * ir.at (n, 0) + ir.at (n, 1) * ir.at (n, 1);
		return sum;
	};
	EXPECT_LT (energy (0.0, 0.05), 1e-24) << "silence through the predelay";
	EXPECT_GT (energy (0.45, 0.55), 1e-4) << "the swell";
	EXPECT_GT (energy (0.45, 0.55), 30.0 * energy (0.7, 0.8)) << "its abrupt end";

	ASSERT_EQ (render ({"--impulse", "--mix", "0", file ("dry.wav")}).exitCode, 0);
	const Sound dry = readSound (file ("dry.wav"));
	EXPECT_EQ (dry.info.samplerate, 48000);
	EXPECT_NEAR (dry.at (0, 0), 1.0, 1e-12);
	EXPECT_NEAR (dry.at (0, 1), 1.0, 1e-12);
	EXPECT_NEAR (dry.at (1, 0), 0.0, 1e-12);
}

/** The colour of a pixel of a PNG read with cairo, as 0xRRGGBB. */
uint32_t pixelAt (cairo_surface_t* image, int x, int y)
{
	const auto* row = cairo_image_surface_get_data (image) + y * cairo_image_surface_get_stride (image);
	return reinterpret_cast<const uint32_t*> (row)[x] & 0xffffff;
}

/** Which channel's envelope covers the pixel: 'L' for the warm left one, 'R' for the blue
    right one, '-' for none. */
char channelAt (cairo_surface_t* image, int x, int y)
{
	const uint32_t p = pixelAt (image, x, y);
	const int red = (p >> 16) & 0xff, blue = p & 0xff;
	return red > blue + 20 ? 'L' : blue > red + 40 ? 'R' : '-';
}

TEST_F (RenderTool, PlotDrawsInputAndOutputOfBothChannelsWithTheSettings)
{
	// A file whose left channel sounds in the first half and right channel in the second.
	std::vector<double> input (2 * 48000, 0.0);
	const std::vector<double> burst = noise (24000, 0.5);
	for (size_t n = 0; n < 24000; ++n)
	{
		input[2 * n] = burst[n];
		input[2 * (n + 24000) + 1] = burst[n];
	}
	writeSound (file ("in.wav"), 2, 48000, SF_FORMAT_WAV | SF_FORMAT_FLOAT, input);
	const RunResult result = render ({"--bypass", "--plot", file ("plot.png"), file ("in.wav"), file ("out.wav")});
	ASSERT_EQ (result.exitCode, 0) << result.output;

	cairo_surface_t* image = cairo_image_surface_create_from_png (file ("plot.png").c_str ());
	ASSERT_EQ (cairo_surface_status (image), CAIRO_STATUS_SUCCESS);
	EXPECT_EQ (cairo_image_surface_get_width (image), 1000);
	EXPECT_EQ (cairo_image_surface_get_height (image), 620);
	// Bypassed, the output is the input (1 s) followed by the tail's silence (0.85 s). Along
	// the middle row of each panel (input above output; 900 pixels from x = 70), the left
	// channel's envelope covers the first quarter second, the right one's the second.
	const int endOfLeft = 70 + 900 * 24000 / 88800;
	const int endOfRight = 70 + 900 * 48000 / 88800;
	for (int row : {190, 445})
	{
		std::string channels;
		for (int x = 71; x < 968; ++x)
			channels += channelAt (image, x, row);
		// (each edge drawn as a line may colour a few pixels beside it)
		auto stretch = [&] (int from, int to) { return channels.substr (from - 71 + 3, to - from - 6); };
		EXPECT_EQ (stretch (71, endOfLeft), std::string (endOfLeft - 71 - 6, 'L'));
		EXPECT_EQ (stretch (endOfLeft, endOfRight), std::string (endOfRight - endOfLeft - 6, 'R'));
		EXPECT_EQ (stretch (endOfRight, 968), std::string (968 - endOfRight - 6, '-')) << "the silent tail";
	}
	cairo_surface_destroy (image);

	// The settings line shows what was rendered.
	auto settingsStrip = [&] (const std::string& path) {
		cairo_surface_t* plot = cairo_image_surface_create_from_png (path.c_str ());
		std::vector<uint32_t> pixels;
		for (int y = 40; y < 60; ++y)
			for (int x = 70; x < 900; ++x)
				pixels.push_back (pixelAt (plot, x, y));
		cairo_surface_destroy (plot);
		return pixels;
	};
	ASSERT_EQ (render ({"--plot", file ("other.png"), file ("in.wav"), file ("out.wav")}).exitCode, 0);
	EXPECT_NE (settingsStrip (file ("plot.png")), settingsStrip (file ("other.png")));
}

/** Runs velune-render with a pseudo-terminal as its stderr (and stdout); what it wrote there. */
std::string renderOnATerminal (const std::vector<std::string>& arguments)
{
	std::vector<std::string> words {VELUNE_RENDER};
	words.insert (words.end (), arguments.begin (), arguments.end ());
	int terminal = -1;
	const pid_t child = forkpty (&terminal, nullptr, nullptr, nullptr);
	if (child == 0)
	{
		std::vector<char*> argv;
		for (std::string& word : words)
			argv.push_back (word.data ());
		argv.push_back (nullptr);
		execv (argv[0], argv.data ());
		_exit (127);
	}
	std::string output;
	char chunk[512];
	for (ssize_t count; (count = read (terminal, chunk, sizeof (chunk))) > 0;)
		output.append (chunk, static_cast<size_t> (count));
	close (terminal);
	int status = 0;
	waitpid (child, &status, 0);
	EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << output;
	return output;
}

TEST_F (RenderTool, LongRendersShowProgressOnATerminalOnly)
{
	writeSound (file ("long.wav"), 1, 22050, SF_FORMAT_WAV | SF_FORMAT_PCM_16, noise (6 * 22050, 0.3));
	const std::string terminal = renderOnATerminal ({file ("long.wav"), file ("out.wav")});
	EXPECT_NE (terminal.find ("\rvelune-render: ["), std::string::npos) << terminal;
	EXPECT_NE (terminal.find ("] 100 %"), std::string::npos) << terminal;
	EXPECT_EQ (terminal.back (), '\n') << "the line is ended";

	const RunResult piped = render ({file ("long.wav"), file ("out.wav")});
	EXPECT_EQ (piped.exitCode, 0);
	EXPECT_EQ (piped.output, "") << "nothing when stderr is no terminal";
	EXPECT_EQ (renderOnATerminal ({file ("short.wav")}), "") << "a render of 2 s shows nothing";
}

TEST_F (RenderTool, RendersThroughAnInstalledBundle)
{
	// The install step, into a staging folder; it replaces an earlier copy whole.
	const fs::path bundle = installFolder (VELUNE_VST3_INSTALL_DIR, ".vst3") / "Olvana_Velune.vst3";
	fs::create_directories (bundle);
	std::ofstream (bundle / "stale") << "left from an earlier install";
	const RunResult installed = install ("bundle");
	ASSERT_EQ (installed.exitCode, 0) << installed.output;
	EXPECT_TRUE (fs::is_regular_file (bundle / "Contents" / kModuleFolder / "Olvana_Velune.so"));
	EXPECT_TRUE (fs::is_directory (bundle / "Contents" / "Resources"));
	EXPECT_FALSE (fs::exists (bundle / "stale"));
	for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
	{
		const fs::path file = bundle / "Contents" / "Resources" / font;
		EXPECT_TRUE (fs::is_regular_file (file) && !fs::is_symlink (file))
		    << file << ": a user's install carries the fonts (only the Debian package links them)";
	}

	ASSERT_EQ (render ({"--mix", "70", file ("built.wav")}).exitCode, 0);
	const RunResult result = render ({"--plugin", bundle.string (), "--mix", "70", file ("installed.wav")});
	ASSERT_EQ (result.exitCode, 0) << result.output;
	EXPECT_EQ (readSound (file ("installed.wav")).samples, readSound (file ("built.wav")).samples);

	// The folder a host searches, given for the bundle in it.
	const RunResult inFolder =
	    render ({"--plugin", bundle.parent_path ().string (), "--mix", "70", file ("from-folder.wav")});
	ASSERT_EQ (inFolder.exitCode, 0) << inFolder.output;
	EXPECT_EQ (readSound (file ("from-folder.wav")).samples, readSound (file ("built.wav")).samples);
}

TEST_F (RenderTool, PresetsInstallWhereHostsLookAndKeepTheUsersOwn)
{
	const fs::path presets = installFolder (VELUNE_PRESET_INSTALL_DIR, ".vst3/presets/Olvana Soft/Olvana Velune");
	fs::create_directories (presets);
	std::ofstream (presets / "Mine.vstpreset") << "a user's own preset";
	const RunResult installed = install ("presets");
	ASSERT_EQ (installed.exitCode, 0) << installed.output;
	EXPECT_EQ (presets.parent_path ().filename (), "Olvana Soft");
	EXPECT_EQ (presets.filename (), "Olvana Velune");
	size_t count = 0;
	for (const auto& entry : fs::directory_iterator (VELUNE_PRESET_DIR))
	{
		EXPECT_TRUE (fs::is_regular_file (presets / entry.path ().filename ())) << entry.path ();
		++count;
	}
	EXPECT_EQ (std::distance (fs::directory_iterator (presets), fs::directory_iterator ()),
	           static_cast<std::ptrdiff_t> (count + 1));
	EXPECT_TRUE (fs::exists (presets / "Mine.vstpreset"));

	const RunResult result = render ({"--preset", (presets / "Vocal Swell.vstpreset").string (), file ("out.wav")});
	EXPECT_EQ (result.exitCode, 0) << result.output;
}

} // namespace
} // namespace testing
} // namespace velune
