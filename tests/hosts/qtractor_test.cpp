// Debian's Qtractor (0.9.31) with the built plug-in, in Xvfb, on a JACK server
// of the test's own (jackd's dummy driver) and a stand-in for the ALSA
// sequencer: a session written by the test with the plug-in on an audio track
// at changed values opens with them (in the plug-in and in its editor), and
// the session Qtractor saves reopens with the same values. One run per format
// of the plug-in that Qtractor loads (PluginUnderTest). Qtractor's scanner
// lists the CLAP module's plug-in.
#include "expectations.h"
#include "jackserver.h"
#include "lv2uris.h"
#include "plugparams.h"
#include "qtractorrun.h"
#include "qtractorsession.h"
#include "runprogram.h"
#include "windowwaits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velune {
namespace testing {
namespace {

using namespace Steinberg::Vst;
using VeluneTest::Picture;

/** The values the session sets, all but Bypass away from their defaults. */
const PlainValues kChangedValues = {{kLevelId, -4.5}, {kMixId, 80.0},        {kPredelayId, 35.0},
                                    {kRvbTimeId, 0.9}, {kDiffusionId, 70.0}, {kLPCutId, 2500.0}};

PluginUnderTest lv2Plugin ()
{
	return {PluginFormat::lv2, "LV2", lv2::kPluginUri, {{"LV2_PATH", VELUNE_LV2_FOLDER}}};
}

/** The module by its path; CLAP_PATH keeps Qtractor's CLAP folders to the build's. */
PluginUnderTest clapPlugin ()
{
	return {PluginFormat::clap, "CLAP", VELUNE_CLAP_FILE, {{"CLAP_PATH", VELUNE_CLAP_FOLDER}}};
}

class Qtractor : public ::testing::TestWithParam<PluginUnderTest>
{
protected:
	void SetUp () override
	{
		ASSERT_TRUE (xvfb.isRunning ()) << "Xvfb could not be started (package xvfb)";
		desktop = std::make_unique<VeluneTest::X11TestHost> (1, 1);
		jack = std::make_unique<JackServer> (home);
		ASSERT_TRUE (jack->waitUntilRunning (kHostTimeoutMs / 1000)) << "jackd (package jackd2):\n" << jack->log ();
		std::string error;
		expected = editorPicture (kChangedValues, home.file ("expected.png"), error);
		ASSERT_FALSE (expected.pixels.empty ()) << error;
		const Picture defaults = editorPicture ({}, home.file ("defaults.png"), error);
		ASSERT_GT (VeluneTest::meanDifference (expected, defaults), 2.) << "the values show in the editor";
	}

	std::unique_ptr<QtractorRun> start (const std::string& sessionFile)
	{
		return std::make_unique<QtractorRun> (home, *jack, GetParam (), sessionFile, *desktop);
	}
	/** Runs Qtractor on `sessionFile`: it opens with the plug-in, the editor shows the
	    changed values, and it saves the session; what it saved. */
	SavedPlugin openShowAndSave (const std::string& sessionFile, const std::string& editorTitle)
	{
		SavedPlugin saved;
		auto qtractor = start (sessionFile);
		if (!qtractor->waitForSession (kHostTimeoutMs))
		{
			ADD_FAILURE () << "no Qtractor window with the session and the plug-in:\n" << qtractor->log ();
			return saved;
		}
		const xcb_window_t editor = qtractor->openEditor (editorTitle, kHostTimeoutMs);
		EXPECT_NE (editor, XCB_NONE) << "no editor titled \"" << editorTitle << "\":\n" << qtractor->log ();
		double difference = 0.;
		if (editor != XCB_NONE)
			EXPECT_TRUE (waitUntilShowing (*desktop, editor, expected, difference, kHostTimeoutMs))
			    << "the editor shows the session's values; mean difference " << difference;
		EXPECT_TRUE (qtractor->save (GetParam (), saved, kHostTimeoutMs)) << qtractor->log ();
		qtractor->quit ();
		return saved;
	}

	VeluneTest::XvfbServer xvfb;
	std::unique_ptr<VeluneTest::X11TestHost> desktop;
	HostHome home;
	std::unique_ptr<JackServer> jack;
	Picture expected;
};

TEST_P (Qtractor, ASessionOpensWithItsValuesAndReopensAsQtractorSavedIt)
{
	const std::string sessionFile = home.file ("session/velune.qtr");
	home.writeText ("session/velune.qtr", qtractorSession (GetParam (), "Vocals", kChangedValues));

	const SavedPlugin first = openShowAndSave (sessionFile, "Olvana Velune - Vocals");
	for (const auto& [tag, value] : kChangedValues)
	{
		const double kept = qtractorValue (GetParam (), tag, value);
		ASSERT_EQ (first.values.count (tag), 1u) << "parameter " << tag;
		EXPECT_NEAR (first.values.at (tag), kept, 1e-6 * std::max (1., std::fabs (kept))) << "parameter " << tag;
	}
	EXPECT_EQ (first.componentState, componentStateFor (GetParam (), kChangedValues))
	    << "the plug-in in Qtractor holds the session's values";

	const SavedPlugin second = openShowAndSave (sessionFile, "Olvana Velune - Vocals");
	EXPECT_EQ (second.values, first.values) << "reopened with the values it was saved with";
	EXPECT_EQ (second.componentState, first.componentState);
}

INSTANTIATE_TEST_SUITE_P (Formats, Qtractor, ::testing::Values (lv2Plugin (), clapPlugin ()),
                          [] (const ::testing::TestParamInfo<PluginUnderTest>& info) {
	                          return info.param.qtractorType;
                          });

/** Qtractor's plug-in scanner, the program it runs on the files in its plug-in folders,
    reads one request a line ("CLAP:file") and answers with a line for each plug-in:
    type, name, audio ins:outs, MIDI ins:outs, parameters in:out, an editor (GUI) and a
    state (EXT), the file, the plug-in's index and a hash of its id. */
TEST (QtractorScanner, ListsTheClapPluginWithItsPortsParametersEditorAndState)
{
	const RunResult scan = runProgram ("/bin/sh", {"-c", R"(printf "CLAP:%s\\n" "$1" | "$2")", "scan",
	                                               VELUNE_CLAP_FILE, VELUNE_QTRACTOR_PLUGIN_SCAN});
	ASSERT_EQ (scan.exitCode, 0) << scan.output;
	EXPECT_EQ (scan.output.substr (0, scan.output.rfind ('|')),
	           std::string ("CLAP|Olvana Velune|2:2|0:0|7:0|GUI,EXT,RT|") + VELUNE_CLAP_FILE + "|0")
	    << scan.output;
}

/** The LV2 external UI, which Qtractor opens instead of the embedded one when the
    session (or the user, asked for the editor's type) picks it: Qtractor's type 5. */
using QtractorExternalUi = Qtractor;

TEST_P (QtractorExternalUi, OpensAndClosesAsTheUserClosesItsWindow)
{
	constexpr int kQtractorExternalEditor = 5;
	const std::string sessionFile = home.file ("session/velune.qtr");
	home.writeText ("session/velune.qtr",
	                qtractorSession (GetParam (), "Vocals", kChangedValues, kQtractorExternalEditor));
	auto qtractor = start (sessionFile);
	ASSERT_TRUE (qtractor->waitForSession (kHostTimeoutMs)) << qtractor->log ();
	const xcb_window_t editor = qtractor->openEditor ("Olvana Velune - Vocals", kHostTimeoutMs);
	ASSERT_NE (editor, XCB_NONE) << qtractor->log ();
	EXPECT_EQ (desktop->classOf (editor), std::string ("olvana-velune\0Olvana Velune", 27))
	    << "the plug-in's own window, named by Qtractor's name for the instance";
	double difference = 0.;
	EXPECT_TRUE (waitUntilShowing (*desktop, editor, expected, difference, kHostTimeoutMs))
	    << "mean difference " << difference;

	desktop->closeAsWindowManager (editor);
	EXPECT_TRUE (waitUntilGone (*desktop, "Olvana Velune", kHostTimeoutMs))
	    << "Qtractor, told the window was closed, closes the editor";
	qtractor->quit ();
}

INSTANTIATE_TEST_SUITE_P (Lv2, QtractorExternalUi, ::testing::Values (lv2Plugin ()),
                          [] (const ::testing::TestParamInfo<PluginUnderTest>&) { return "LV2"; });

} // namespace
} // namespace testing
} // namespace velune
