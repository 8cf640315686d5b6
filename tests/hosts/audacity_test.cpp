// Debian's Audacity (3.2.4) with the built LV2 plug-in, in Xvfb, scripted
// through its mod-script-pipe module: it finds the plug-in where LV2_PATH
// says and applies it to a file exactly as lv2apply does; it shows the editor
// in its effect dialog (the GTK 3 UI: Debian's Audacity cannot load suil's
// wrapper for the X11 UI, see the README) and closes it with the dialog; and,
// given a copy of the bundle that offers the external UI alone, it shows that
// UI in a window of its own and closes it when the user closes that window.
#include "audiofile.h"
#include "editorlayout.h"
#include "expectations.h"
#include "hosthome.h"
#include "hostprocess.h"
#include "lv2ports.h"
#include "lv2uris.h"
#include "plugvendor.h"
#include "runprogram.h"
#include "scriptpipe.h"
#include "windowwaits.h"
#include "polluntil.h"
#include "support/x11testhost.h"
#include "vstgui/lib/coptionmenu.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace velune {
namespace testing {
namespace {

using namespace Steinberg::Vst;

constexpr char kScriptModule[] = "/usr/lib/audacity/modules/mod-script-pipe.so";
/** The effect's command for scripts: its name without spaces. */
constexpr char kEffectCommand[] = "OlvanaVelune";

/** The file's modification time as Audacity records a module's, to know it unchanged. */
std::string moduleTime (const std::string& path)
{
	struct stat status {};
	if (stat (path.c_str (), &status) != 0)
		return {};
	char text[32];
	std::tm local {};
	localtime_r (&status.st_mtime, &local);
	std::strftime (text, sizeof (text), "%Y-%m-%dT%H:%M:%S", &local);
	return text;
}

/** Audacity's configuration: no welcome dialog, the scripting module enabled, exports as
    32-bit float WAV, its temporary files in the home, and the effect's editor on
    Ctrl+Shift+V (a shortcut is kept under the effect's command identifier: "Effect_",
    the family, the vendor, the name and the plug-in's URI, joined by "_"). */
std::string audacityConfiguration (const std::string& temporaryFolder)
{
	std::string effectIdentifier = std::string ("Effect_LV2_") + kPlugVendor + "_" + kPlugName + "_" + lv2::kPluginUri;
	std::string escaped;  // the configuration file escapes ':' in key names
	for (char c : effectIdentifier)
		escaped += c == ':' ? std::string ("\\:") : std::string (1, c);
	std::ostringstream text;
	text << "PrefsVersion=1.1.1r1\n"
	     << "[GUI]\nShowSplashScreen=0\n"
	     << "[Directories]\nTempDir=" << temporaryFolder << "\n"
	     << "[Module]\nmod-script-pipe=1\n"
	     << "[ModulePath]\nmod-script-pipe=" << kScriptModule << "\n"
	     << "[ModuleDateTime]\nmod-script-pipe=" << moduleTime (kScriptModule) << "\n"
	     << "[FileFormats]\nExportFormat_SF1=" << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << "\n"
	     << "[FileFormats/ExportFormat_SF1_Type]\nWAV_10000=" << SF_FORMAT_FLOAT << "\n"
	     << "[NewKeys]\n" << escaped << "=Ctrl+Shift+V\n"
	     << "[Version]\nMajor=3\nMinor=2\nMicro=4\n";
	return text.str ();
}

/** Silence, a burst of noise, then silence long enough for the swell after it. */
render::StereoSignal burst ()
{
	render::StereoSignal signal;
	signal.resize (96000);
	uint32_t state = 12345;
	for (size_t i = 28800; i < 38400; ++i)
	{
		state = state * 1664525u + 1013904223u;
		signal.left[i] = 0.4 * (static_cast<int32_t> (state) / 2147483648.0);
		signal.right[i] = 0.5 * signal.left[i];
	}
	return signal;
}

class Audacity : public ::testing::Test
{
protected:
	void SetUp () override
	{
		ASSERT_TRUE (std::filesystem::exists (kScriptModule)) << "Audacity is not installed (scripts/setup.sh --tests)";
		ASSERT_TRUE (xvfb.isRunning ()) << "Xvfb could not be started (package xvfb)";
		desktop = std::make_unique<VeluneTest::X11TestHost> (1, 1);
		std::string error;
		ASSERT_TRUE (render::writeAudioFile (home.file ("burst.wav"), {burst (), 48000.0, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
		                                     error))
		    << error;
	}
	void TearDown () override
	{
		pipe.reset ();
		if (audacity)
			audacity->stop (10000);
	}

	/** Starts Audacity with LV2_PATH naming `lv2Folder` (Audacity adds the system's folders
	    after it) and connects to its scripting pipes. */
	void start (const std::string& lv2Folder)
	{
		home.writeText ("home/.config/audacity/audacity.cfg", audacityConfiguration (home.file ("audacity-temp")));
		std::filesystem::create_directories (home.file ("pipes"));
		auto environment = home.environment ();
		environment["LV2_PATH"] = lv2Folder;
		preloadLibrary (environment, VELUNE_SCRIPT_PIPE_FOLDER_PRELOAD);
		environment["VELUNE_SCRIPT_PIPE_FOLDER"] = home.file ("pipes");
		audacity = std::make_unique<HostProcess> ("audacity", std::vector<std::string> {}, environment,
		                                          home.file ("audacity.log"));
		pipe = std::make_unique<ScriptPipe> (home.file ("pipes"));
		ASSERT_TRUE (pipe->connect (kHostTimeoutMs)) << "Audacity does not answer its scripts:\n" << audacity->log ();
	}
	void run (const std::string& command)
	{
		const std::string answer = pipe->command (command, kHostTimeoutMs);
		ASSERT_TRUE (ScriptPipe::succeeded (answer)) << command << ": " << answer << "\n" << audacity->log ();
	}
	/** The effect's command with every parameter at its default, by its port's name (Audacity
	    takes a setting only with all of them). */
	static std::string effectAtDefaults ()
	{
		std::string command = std::string (kEffectCommand) + ":";
		for (const PlugParamDefinition& definition : kPlugParams)
		{
			char value[32];
			std::snprintf (value, sizeof (value), "%.9g", lv2::defaultPortValue (definition));
			command += " \"" + lv2::controlPortName (definition) + "=" + value + "\"";
		}
		return command;
	}

	VeluneTest::XvfbServer xvfb;
	std::unique_ptr<VeluneTest::X11TestHost> desktop;
	HostHome home;
	std::unique_ptr<HostProcess> audacity;
	std::unique_ptr<ScriptPipe> pipe;
};

TEST_F (Audacity, AppliesThePluginToAFileAsLv2applyRendersIt)
{
	ASSERT_NO_FATAL_FAILURE (start (VELUNE_LV2_FOLDER));
	run ("Import2: Filename=\"" + home.file ("burst.wav") + "\"");
	run ("SelectAll:");
	run (effectAtDefaults ());
	run ("Export2: Filename=\"" + home.file ("audacity.wav") + "\" NumChannels=2");

	const RunResult lv2apply = runProgram ("lv2apply", {"-i", home.file ("burst.wav"), "-o", home.file ("lv2apply.wav"),
	                                                    lv2::kPluginUri},
	                                       std::string ("LV2_PATH='") + VELUNE_LV2_FOLDER + "'");
	ASSERT_EQ (lv2apply.exitCode, 0) << lv2apply.output;
	render::AudioFile rendered, expected;
	std::string error;
	ASSERT_TRUE (render::readAudioFile (home.file ("audacity.wav"), rendered, error)) << error;
	ASSERT_TRUE (render::readAudioFile (home.file ("lv2apply.wav"), expected, error)) << error;
	EXPECT_EQ (rendered.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
	ASSERT_EQ (rendered.signal.frames (), expected.signal.frames ());
	size_t differences = 0;
	double swell = 0.0;
	for (size_t i = 0; i < expected.signal.frames (); ++i)
	{
		differences += rendered.signal.left[i] != expected.signal.left[i];
		differences += rendered.signal.right[i] != expected.signal.right[i];
		if (i > 38400)
			swell = std::max (swell, std::fabs (rendered.signal.left[i]));
	}
	EXPECT_EQ (differences, 0u) << "sample for sample what lv2apply renders";
	EXPECT_GT (swell, 1e-3) << "the reverb swells after the burst";
}

TEST_F (Audacity, ShowsTheEditorInItsEffectDialogAndClosesItWithTheDialog)
{
	ASSERT_NO_FATAL_FAILURE (start (VELUNE_LV2_FOLDER));
	run ("Import2: Filename=\"" + home.file ("burst.wav") + "\"");
	run ("SelectAll:");
	std::string error;
	const VeluneTest::Picture atDefaults = editorPicture ({}, home.file ("defaults.png"), error);
	ASSERT_FALSE (atDefaults.pixels.empty ()) << error;
	const VeluneTest::Picture mixAt70 = editorPicture ({{kMixId, 70.}}, home.file ("mix70.png"), error);
	ASSERT_FALSE (mixAt70.pixels.empty ()) << error;
	const VeluneTest::EditorLayout layout (VELUNE_LV2_BUNDLE_DIR "/Resources/plug.uidesc");

	const xcb_window_t project = waitForWindow (*desktop, "burst", "audacity", kHostTimeoutMs);
	ASSERT_NE (project, XCB_NONE) << audacity->log ();
	// opened twice: the second time in a process that has had the editor once, at the values
	// from before the first (closing the dialog applied nothing)
	for (bool resizing : {false, true})
	{
		SCOPED_TRACE (resizing ? "opened again, resized" : "opened first");
		// the effect's shortcut in the project window (named after the file) opens its dialog
		desktop->focus (project);
		desktop->tapKeyWith ({XKB_KEY_Control_L, XKB_KEY_Shift_L}, XKB_KEY_v);
		const xcb_window_t dialog = waitForWindow (*desktop, "Olvana Velune", "audacity", kHostTimeoutMs);
		ASSERT_NE (dialog, XCB_NONE) << "the effect's dialog:\n" << audacity->log ();
		double difference = 0.;
		const xcb_window_t editor = waitForDescendantShowing (*desktop, dialog, atDefaults, difference, kHostTimeoutMs);
		ASSERT_NE (editor, XCB_NONE) << "the editor in the dialog, at the effect's values; least mean difference "
		                             << difference << "\n" << audacity->log ();

		if (!resizing)
		{
			// a value typed into the editor: Audacity takes it and sends it back, the editor keeps it
			const VSTGUI::CPoint mixValue = layout.control ("CParamDisplay", "Mix").getCenter ();
			desktop->click (editor, static_cast<int> (mixValue.x), static_cast<int> (mixValue.y));
			ASSERT_TRUE (pollUntil ([&] { return desktop->inputFocus () != XCB_NONE && desktop->inputFocus () != dialog; },
			                        [] { usleep (20000); }, kHostTimeoutMs));
			desktop->typeText ("70");
			desktop->tapKey (XKB_KEY_Return);
			EXPECT_TRUE (waitUntilShowing (*desktop, editor, mixAt70, difference, kHostTimeoutMs))
			    << "Mix at 70 % in the editor; mean difference " << difference;
		}
		if (resizing)
		{
			// "150 %", the fourth size of the editor's menu (a right click on its background):
			// the editor and the dialog grow
			const VSTGUI::GenericOptionMenuTheme theme;
			const int x = 30, y = 255;
			auto menuArea = [&] {
				return desktop->captureArea (editor, x, y, x + 60, y + static_cast<int> (5 * theme.itemHeight));
			};
			const auto withoutMenu = menuArea ();
			desktop->click (editor, x, y, 3);
			ASSERT_TRUE (pollUntil ([&] { return menuArea () != withoutMenu; }, [] { usleep (20000); }, kHostTimeoutMs))
			    << "the size menu";
			desktop->click (editor, x + 40, y + static_cast<int> (theme.boxPadding + 3.5 * theme.itemHeight));
			EXPECT_TRUE (pollUntil (
			    [&] {
				    const auto editorSize = desktop->sizeOf (editor), dialogSize = desktop->sizeOf (dialog);
				    return editorSize.getWidth () == 960 && editorSize.getHeight () == 738 &&
				           dialogSize.getWidth () >= 960 && dialogSize.getHeight () > 738;
			    },
			    [] { usleep (20000); }, kHostTimeoutMs))
			    << "the editor at 150 % in a dialog that holds it";
		}

		// the user closes the dialog: the editor goes with it
		desktop->closeAsWindowManager (dialog);
		EXPECT_TRUE (waitUntilGone (*desktop, "Olvana Velune", kHostTimeoutMs)) << "no effect dialog left";
		EXPECT_FALSE (desktop->isViewable (editor)) << "the editor is gone";
		ASSERT_TRUE (audacity->isRunning ());
	}
}

TEST_F (Audacity, ShowsTheExternalUiAndClosesItWhenTheUserClosesItsWindow)
{
	// the bundle, offering the external UI alone
	const std::filesystem::path bundle = home.file ("lv2") + "/" + lv2::kBundleFolder;
	std::filesystem::create_directories (bundle.parent_path ());
	std::filesystem::copy (VELUNE_LV2_BUNDLE_DIR, bundle, std::filesystem::copy_options::recursive);
	const std::filesystem::path description = bundle / lv2::kDescriptionFile;
	std::ostringstream text;
	text << std::ifstream (description).rdbuf ();
	std::string turtle = text.str ();
	const std::string all = std::string ("ui:ui <") + lv2::kUiUri + "> , <" + lv2::kGtkUiUri + "> , <" +
	                        lv2::kExternalUiUri + ">";
	const size_t at = turtle.find (all);
	ASSERT_NE (at, std::string::npos) << "the description offers the three UIs:\n" << turtle;
	turtle.replace (at, all.size (), std::string ("ui:ui <") + lv2::kExternalUiUri + ">");
	std::ofstream (description) << turtle;

	ASSERT_NO_FATAL_FAILURE (start (home.file ("lv2")));
	run ("Import2: Filename=\"" + home.file ("burst.wav") + "\"");
	run ("SelectAll:");
	std::string error;
	const VeluneTest::Picture atDefaults = editorPicture ({}, home.file ("defaults.png"), error);
	ASSERT_FALSE (atDefaults.pixels.empty ()) << error;

	// the effect's shortcut in the project window (named after the file) opens its editor
	const xcb_window_t project = waitForWindow (*desktop, "burst", "audacity", kHostTimeoutMs);
	ASSERT_NE (project, XCB_NONE) << audacity->log ();
	desktop->focus (project);
	desktop->tapKeyWith ({XKB_KEY_Control_L, XKB_KEY_Shift_L}, XKB_KEY_v);
	const xcb_window_t editor = waitForWindow (*desktop, "Olvana Velune", "olvana-velune", kHostTimeoutMs);
	ASSERT_NE (editor, XCB_NONE) << "the external UI's window:\n" << audacity->log ();
	double difference = 0.;
	EXPECT_TRUE (waitUntilShowing (*desktop, editor, atDefaults, difference, kHostTimeoutMs))
	    << "the editor, at the effect's values; mean difference " << difference;

	// the user closes it: Audacity hears of it and closes the effect's dialog with it
	desktop->closeAsWindowManager (editor);
	EXPECT_TRUE (waitUntilGone (*desktop, "Olvana Velune", kHostTimeoutMs)) << "no editor and no effect dialog left";
	EXPECT_TRUE (audacity->isRunning ());
}

} // namespace
} // namespace testing
} // namespace velune
