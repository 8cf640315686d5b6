// The LV2 bundle through Debian's LV2 tools (lilv-utils), with LV2_PATH naming
// only the build's LV2 folder: lv2info reads the description the parameter
// table made, lv2apply renders bit for bit what velune-render renders through
// the VST 3 bundle, and factory presets are made from VST 3 preset files.
#include "audiofile.h"
#include "base64.h"
#include "filesbelow.h"
#include "plugcids.h"
#include "plugparamblock.h"
#include "renderer.h"
#include "runprogram.h"
#include "tempfolder.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/vstpresetfile.h"

#include <sndfile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;
using namespace Steinberg;
using namespace Steinberg::Vst;

const std::string kPluginUri = "urn:olvana-soft:olvana-velune";
// The folder holding the build's bundle, as a single-quoted LV2_PATH assignment that goes with
// each lilv tool run, so only that folder is searched.
const std::string kLv2Path = "LV2_PATH='" + fs::path (VELUNE_LV2_BUNDLE_DIR).parent_path ().string () + "'";

std::string readText (const fs::path& path)
{
	// If the file cannot be opened, the result is an empty string.
	std::ifstream file (path);
	std::stringstream text;
	text << file.rdbuf ();
	return text.str ();
}

/** The lines lv2info prints for port `index`. */
std::string portSection (const std::string& info, uint32_t index)
{
	// The colon ends the heading, so "\tPort 1:" does not also match "\tPort 10:".
	const std::string heading = "\tPort " + std::to_string (index) + ":";
	const size_t start = info.find (heading);
	if (start == std::string::npos)
		return {};
	// The section runs to the next port heading, or to the end of the output for the last port; a
	// port that is missing gives an empty string.
	const size_t end = info.find ("\tPort ", start + heading.size ());
	return info.substr (start, end == std::string::npos ? std::string::npos : end - start);
}


/** A path as lilv names it: a file URI, each byte other than letters, digits,
    "-._~" and "/" percent-encoded (a space is "%20"). */
std::string fileUri (const std::string& path)
{
	std::string uri = "file://";
	for (const unsigned char c : path)
	{
		if (std::isalnum (c) || std::strchr ("-._~/", c))
			uri += static_cast<char> (c);
		else
		{
			char escaped[4];
			// Four chars hold '%', two hex digits and the terminator: a space (0x20) becomes
			// "%20".
			std::snprintf (escaped, sizeof (escaped), "%%%02X", c);
			uri += escaped;
		}
	}
	return uri;
}

std::string fixed (double value)
{
	char text[64];
	// "%f" prints six decimals, so -36 becomes "-36.000000"; the test expects lv2info to print its
	// bounds in this form.
	std::snprintf (text, sizeof (text), "%f", value);
	return text;
}


using Lv2Info = TempFolderTest;

TEST_F (Lv2Info, FindsThePluginWithThePortsOfTheParameterTable)
{
	// lv2info is run with LV2_PATH naming only the build's folder.
	const RunResult info = runProgram ("lv2info", {kPluginUri}, kLv2Path);
	ASSERT_EQ (info.exitCode, 0) << info.output;
	EXPECT_EQ (info.output.find ("error"), std::string::npos) << info.output;
	EXPECT_NE (info.output.find ("Name:              Olvana Velune\n"), std::string::npos);
	EXPECT_NE (info.output.find ("Author:            Olvana Soft\n"), std::string::npos);
	EXPECT_NE (info.output.find (fileUri (VELUNE_LV2_BUNDLE_DIR "/olvana-velune.so")), std::string::npos);
	EXPECT_NE (info.output.find ("Class:  http://lv2plug.in/ns/extensions/ui#X11UI"), std::string::npos);
	EXPECT_NE (info.output.find ("Class:  http://lv2plug.in/ns/extensions/ui#Gtk3UI"), std::string::npos);
	// lilv gives the UIs in the order of their URIs, in which a GTK 3 host that takes the
	// first one it can show (Audacity) meets the GTK 3 UI before the X11 UI
	const size_t gtkUi = info.output.find ("urn:olvana-soft:olvana-velune#gtkUi\n");
	ASSERT_NE (gtkUi, std::string::npos) << info.output;
	EXPECT_LT (gtkUi, info.output.find ("urn:olvana-soft:olvana-velune#ui\n")) << info.output;
	EXPECT_NE (info.output.find (fileUri (VELUNE_LV2_BUNDLE_DIR "/olvana-velune-ui.so")), std::string::npos);

	// The ports in index order: the controls in their units, then the audio ports.
	const struct
	{
		const char* symbol;
		const char* name;
		double minimum, maximum, fallback;
		bool logarithmic;
	} controls[] = {
	    {"enabled", "Enabled", 0., 1., 1., false},
	    {"level", "Level", -36., 12., 0., false},
	    {"mix", "Mix", 0., 100., 50., false},
	    {"predelay", "Predelay", 1., 250., 20., true},
	    {"rvb_time", "Rvb Time", 0.2, 1.2, 0.35, false},
	    {"diffusion", "Diffusion", 0., 100., 100., false},
	    {"lpcut", "LPCut", 500., 16000., 5000., true},
	};
	// The index runs on through both loops, so the audio ports follow the seven controls as ports
	// 7 to 10, and port 11 must not exist.
	uint32_t index = 0;
	for (const auto& control : controls)
	{
		SCOPED_TRACE (control.symbol);
		const std::string port = portSection (info.output, index++);
		EXPECT_NE (port.find ("lv2core#ControlPort"), std::string::npos);
		EXPECT_NE (port.find ("lv2core#InputPort"), std::string::npos);
		EXPECT_NE (port.find ("Symbol:      " + std::string (control.symbol) + "\n"), std::string::npos) << port;
		EXPECT_NE (port.find ("Name:        " + std::string (control.name) + "\n"), std::string::npos) << port;
		EXPECT_NE (port.find ("Minimum:     " + fixed (control.minimum) + "\n"), std::string::npos) << port;
		EXPECT_NE (port.find ("Maximum:     " + fixed (control.maximum) + "\n"), std::string::npos) << port;
		EXPECT_NE (port.find ("Default:     " + fixed (control.fallback) + "\n"), std::string::npos) << port;
		// Only Predelay and LPCut carry the logarithmic property.
		EXPECT_EQ (port.find ("port-props#logarithmic") != std::string::npos, control.logarithmic);
		// index has already been incremented, so 1 means the port just read is port 0, enabled.
		const bool enabled = index == 1;
		EXPECT_EQ (port.find ("Designation: http://lv2plug.in/ns/lv2core#enabled") != std::string::npos, enabled);
		EXPECT_EQ (port.find ("lv2core#toggled") != std::string::npos, enabled);
	}
	const struct
	{
		const char* symbol;
		const char* name;
		const char* direction;
	} audio[] = {
	    {"in_left", "Left In", "lv2core#InputPort"},
	    {"in_right", "Right In", "lv2core#InputPort"},
	    {"out_left", "Left Out", "lv2core#OutputPort"},
	    {"out_right", "Right Out", "lv2core#OutputPort"},
	};
	for (const auto& channel : audio)
	{
		SCOPED_TRACE (channel.symbol);
		const std::string port = portSection (info.output, index++);
		EXPECT_NE (port.find ("lv2core#AudioPort"), std::string::npos) << port;
		EXPECT_NE (port.find (channel.direction), std::string::npos) << port;
		EXPECT_NE (port.find ("Symbol:      " + std::string (channel.symbol) + "\n"), std::string::npos) << port;
		EXPECT_NE (port.find ("Name:        " + std::string (channel.name) + "\n"), std::string::npos) << port;
	}
	EXPECT_TRUE (portSection (info.output, index).empty ()) << "no further port";

	// The description as lilv read it: the class and the units with their precision.
	const RunResult written = runProgram ("lv2info", {"-p", file ("plugin.ttl"), kPluginUri}, kLv2Path);
	ASSERT_EQ (written.exitCode, 0) << written.output;
	const std::string description = readText (file ("plugin.ttl"));
	EXPECT_NE (description.find ("lv2:ReverbPlugin"), std::string::npos) << "the class";
	const struct
	{
		const char* symbol;
		const char* render;
		const char* unit;
	} units[] = {
	    {"level", "%.2f dB", "db"},    {"mix", "%.0f%%", "pc"},       {"predelay", "%.1f ms", "ms"},
	    {"rvb_time", "%.2f s", "s"},   {"diffusion", "%.0f%%", "pc"}, {"lpcut", "%.0f Hz", "hz"},
	};
	const std::string units_ = "http://lv2plug.in/ns/extensions/units#";
	for (const auto& unit : units)
	{
		// each port's unit follows its symbol in lilv's output
		const size_t symbol = description.find ("\"" + std::string (unit.symbol) + "\"");
		// The search runs back from the symbol to the nearest unit property, so the text between
		// holds this port's unit and nothing of the port before it.
		const size_t unitAt = description.rfind ("<" + units_ + "unit>", symbol);
		ASSERT_NE (unitAt, std::string::npos) << unit.render;
		const std::string block = description.substr (unitAt, symbol - unitAt);
		EXPECT_NE (block.find ("\"" + std::string (unit.render) + "\""), std::string::npos) << block;
		EXPECT_NE (block.find ("<" + units_ + "to> <" + units_ + unit.unit + ">"), std::string::npos) << block;
	}
}

/** Deterministic noise bursts and clicks, 0.4 s at 48 kHz. */
render::StereoSignal testSignal ()
{
	render::StereoSignal signal;
	// 19200 frames = 0.4 s at 48 kHz.
	signal.resize (19200);
	uint32_t state = 99;
	for (size_t i = 0; i < signal.frames (); ++i)
	{
		state = state * 1664525u + 1013904223u;
		// Divided by 2^31, the signed state lies in [-1, 1).
		const double noise = static_cast<int32_t> (state) / 2147483648.0;
		signal.left[i] = i < 4800 ? 0.5 * noise : 0.0;
		// A 0.8 click every 6000 frames, plus quiet noise in the first 2400 frames only, because
		// the bool turns into 0 or 1; at the click frames the click replaces the noise.
		signal.right[i] = i % 6000 == 0 ? 0.8 : 0.25 * noise * (i < 2400);
	}
	return signal;
}

bool writeFloatWav (const std::string& path, const render::StereoSignal& signal)
{
	// Float WAV carries the samples without quantization, so the comparison below can be exact.
	render::AudioFile file {signal, 48000.0, SF_FORMAT_WAV | SF_FORMAT_FLOAT};
	std::string error;
	return render::writeAudioFile (path, file, error);
}

using Lv2Apply = TempFolderTest;

TEST_F (Lv2Apply, RendersBitForBitWhatVeluneRenderRendersThroughTheVst3Bundle)
{
#ifdef VELUNE_SANITIZED
	GTEST_SKIP () << "lv2apply cannot load a module built with sanitizers";
#endif
	const render::StereoSignal input = testSignal ();
	ASSERT_TRUE (writeFloatWav (file ("in.wav"), input));

	const struct
	{
		const char* name;
		std::vector<std::string> options;   // velune-render
		std::vector<std::string> controls;  // lv2apply, the same values
	} cases[] = {
	    {"settings",
	     {"--level=-6", "--mix", "70", "--predelay", "40", "--rvb-time", "0.75", "--diffusion", "60", "--lpcut", "8000"},
	     {"-c", "level", "-6", "-c", "mix", "70", "-c", "predelay", "40", "-c", "rvb_time", "0.75",
	      "-c", "diffusion", "60", "-c", "lpcut", "8000"}},
	    {"defaults", {}, {}},
	    {"bypass", {"--bypass"}, {"-c", "enabled", "0"}},
	};
	for (const auto& test : cases)
	{
		SCOPED_TRACE (test.name);
		std::vector<std::string> arguments = test.options;
		// velune-render reads in.wav through the VST 3 bundle and writes vst3.wav.
		arguments.insert (arguments.end (), {"--plugin", VELUNE_VST3_BUNDLE_DIR, file ("in.wav"), file ("vst3.wav")});
		const RunResult vst3 = runProgram (VELUNE_RENDER, arguments);
		ASSERT_EQ (vst3.exitCode, 0) << vst3.output;
		render::AudioFile expected;
		std::string error;
		ASSERT_TRUE (render::readAudioFile (file ("vst3.wav"), expected, error)) << error;
		ASSERT_GT (expected.signal.frames (), input.frames ()) << "with the reverb's tail";

		// lv2apply keeps the input's length and has no pre-roll: the input gets velune-render's
		// pre-roll of silence before it and the tail's length of silence after it, and the
		// pre-roll is dropped from the output.
		const int64_t preRoll = render::preRollFrames (48000.0);
		render::StereoSignal padded;
		// If the pre-roll is P frames and velune-render's output is N frames long, the padded file
		// is P + N frames long, with the input starting at frame P.
		padded.resize (static_cast<size_t> (preRoll) + expected.signal.frames ());
		std::copy (input.left.begin (), input.left.end (), padded.left.begin () + preRoll);
		std::copy (input.right.begin (), input.right.end (), padded.right.begin () + preRoll);
		ASSERT_TRUE (writeFloatWav (file ("padded.wav"), padded));
		arguments = test.controls;
		arguments.insert (arguments.end (), {"-i", file ("padded.wav"), "-o", file ("lv2.wav"), kPluginUri});
		const RunResult lv2 = runProgram ("lv2apply", arguments, kLv2Path);
		ASSERT_EQ (lv2.exitCode, 0) << lv2.output;
		render::AudioFile rendered;
		ASSERT_TRUE (render::readAudioFile (file ("lv2.wav"), rendered, error)) << error;
		EXPECT_EQ (rendered.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
		// lv2apply keeps the padded length, so every frame of the reference has a counterpart once
		// the pre-roll is skipped.
		ASSERT_EQ (rendered.signal.frames (), padded.frames ());

		size_t differences = 0;
		size_t first = 0;
		double wet = 0.0;
		for (size_t i = 0; i < expected.signal.frames (); ++i)
		{
			// The pre-roll offset drops lv2apply's first P frames from the comparison.
			const size_t at = i + static_cast<size_t> (preRoll);
			const bool same = rendered.signal.left[at] == expected.signal.left[i] &&
			                  rendered.signal.right[at] == expected.signal.right[i];
			if (!same && differences++ == 0)
				first = i;
			// Past the input's end, only the reverb's tail can sound.
			if (i >= input.frames ())
				wet = std::max (wet, std::fabs (expected.signal.left[i]));
		}
		EXPECT_EQ (differences, 0u) << "first difference at frame " << first;
		// Bypass must leave a silent tail; every other case must leave one above 1e-4.
		EXPECT_EQ (wet > 1e-4, std::string (test.name) != "bypass") << "the tail holds the reverb";
	}
}

using Lv2Install = TempFolderTest;

TEST_F (Lv2Install, TheInstallStepCopiesTheWholeBundle)
{
	// DESTDIR puts the configured folder, or ~/.lv2 of the user who installs (here
	// a home of the test's), under the test's own folder.
	const fs::path home = folder / "home";
	// DESTDIR and HOME are passed as environment assignments for the install of the lv2 component
	// alone.
	const RunResult installed = runProgram (CMAKE_COMMAND, {"--install", VELUNE_BUILD_DIR, "--component", "lv2"},
	                                        "DESTDIR='" + folder.string () + "' HOME='" + home.string () + "'");
	ASSERT_EQ (installed.exitCode, 0) << installed.output;
	const std::string configured = VELUNE_LV2_INSTALL_DIR;
	const fs::path bundle =
	    fs::path (folder.string () + (configured.empty () ? home.string () + "/.lv2" : configured)) / "olvana-velune.lv2";
	for (const char* name : {"manifest.ttl", "olvana-velune.ttl", "olvana-velune.so", "olvana-velune-ui.so"})
		EXPECT_TRUE (fs::exists (bundle / name)) << name;
	// The LV2 bundle's Resources must hold the VST 3 bundle's Resources, less the VST 3 module
	// description.
	auto vst3Resources = filesBelow (fs::path (VELUNE_VST3_BUNDLE_DIR) / "Contents" / "Resources");
	vst3Resources.erase ("moduleinfo.json");  // the VST 3 module's description, for VST 3 hosts
	EXPECT_EQ (filesBelow (bundle / "Resources"), vst3Resources)
	    << "the UI module's resources are the VST 3 bundle's: the editor's files and the factory presets";
	const RunResult info =
	    runProgram ("lv2info", {kPluginUri}, "LV2_PATH='" + bundle.parent_path ().string () + "'");
	EXPECT_EQ (info.exitCode, 0) << info.output;
	EXPECT_NE (info.output.find ((bundle / "olvana-velune.so").string ()), std::string::npos) << info.output;
}

using Lv2Presets = TempFolderTest;

TEST_F (Lv2Presets, VstPresetFilesBecomeLv2PresetsWithTheirPortValuesAndState)
{
	PlugParamBlock block;
	block.mixNorm = 0.7;
	// A value with many digits, and set reserved fields, so the preset must carry the state
	// exactly.
	block.rvbTimeNorm = 0.123456789;
	block.reservedValues[3] = 2.5;
	block.reservedFlags[1] = true;
	IPtr<MemoryStream> state = owned (new MemoryStream);
	ASSERT_EQ (writePlugState (block, state), kResultOk);
	const std::vector<uint8_t> bytes (reinterpret_cast<uint8_t*> (state->getData ()),
	                                  reinterpret_cast<uint8_t*> (state->getData ()) + state->getSize ());
	{
		// Rewound so savePreset reads the state from its first byte.
		state->seek (0, IBStream::kIBSeekSet, nullptr);
		// The inner scope releases the preset stream before the tool reads the file.
		IPtr<IBStream> preset = owned (FileStream::open (file ("Big Room.vstpreset").c_str (), "wb"));
		ASSERT_TRUE (preset);
		ASSERT_TRUE (PresetFile::savePreset (preset, kPlugProcessorUID, state));
	}
	const fs::path bundle = folder / "olvana-velune.lv2";
	// The tool writes the bundle's description into the test folder and makes a preset from the
	// VST 3 preset file.
	const RunResult made = runProgram (VELUNE_LV2_DESCRIBE, {bundle.string (), file ("Big Room.vstpreset")});
	ASSERT_EQ (made.exitCode, 0) << made.output;

	const RunResult info = runProgram ("lv2info", {kPluginUri}, "LV2_PATH='" + folder.string () + "'");
	ASSERT_EQ (info.exitCode, 0) << info.output;
	// The preset takes its name from the file name.
	EXPECT_NE (info.output.find ("Presets: \n\t         Big Room\n"), std::string::npos) << info.output;

	const std::string presets = readText (bundle / "presets.ttl");
	EXPECT_NE (presets.find ("<urn:olvana-soft:olvana-velune:preset:big-room>\n    a pset:Preset ;"),
	           std::string::npos) << presets;
	// Mix's normalized 0.7 becomes the port value 70.0.
	EXPECT_NE (presets.find ("lv2:symbol \"mix\" ; pset:value 70.0 ]"), std::string::npos) << presets;
	EXPECT_NE (presets.find ("lv2:symbol \"enabled\" ; pset:value 1.0 ]"), std::string::npos);
	const std::string rvbTime = "lv2:symbol \"rvb_time\" ; pset:value ";
	ASSERT_NE (presets.find (rvbTime), std::string::npos);
	EXPECT_EQ (std::stof (presets.substr (presets.find (rvbTime) + rvbTime.size ())),
	           static_cast<float> (0.123456789 * (1.2 - 0.2) + 0.2)) << "the value the controller shows";
	const std::string key = "<urn:olvana-soft:olvana-velune#componentState> \"";
	const size_t at = presets.find (key);
	ASSERT_NE (at, std::string::npos);
	const size_t end = presets.find ("\"^^xsd:base64Binary", at);
	ASSERT_NE (end, std::string::npos);
	// The base64 text between the key and its datatype must decode to the state's bytes exactly.
	EXPECT_EQ (base64Decoded (presets.substr (at + key.size (), end - at - key.size ())), bytes)
	    << "the state, reserved fields and all";

	// No presets: no presets file, and one left from before is gone.
	ASSERT_EQ (runProgram (VELUNE_LV2_DESCRIBE, {bundle.string ()}).exitCode, 0);
	EXPECT_FALSE (fs::exists (bundle / "presets.ttl"));
	EXPECT_EQ (readText (bundle / "manifest.ttl").find ("pset:Preset"), std::string::npos);

	{
		// The inner scope closes the junk file before the tool reads it.
		std::ofstream junk (file ("junk.vstpreset"));
		junk << "not a preset";
	}
	const RunResult refused = runProgram (VELUNE_LV2_DESCRIBE, {bundle.string (), file ("junk.vstpreset")});
	// A file that is not a VST 3 preset makes the tool fail and name the file in its message.
	EXPECT_NE (refused.exitCode, 0);
	EXPECT_NE (refused.output.find ("junk.vstpreset' is not a VST 3 preset"), std::string::npos)
	    << refused.output;
}

} // namespace
} // namespace testing
} // namespace velune
