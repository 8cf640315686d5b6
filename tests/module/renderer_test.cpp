// velune-render's rendering as a library: the settings it reports for its plot and the
// progress it reports for its bar.
#include "renderer.h"

#include <gtest/gtest.h>

namespace velune {
namespace testing {
namespace {

using render::RenderSettings;
using render::SettingTexts;
using render::StereoSignal;

TEST (Renderer, ReportsTheSettingsAsThePluginShowsThemAndItsProgress)
{
	RenderSettings settings;
	settings.bundlePath = VELUNE_BUNDLE_DIR;
	settings.parameters.preset = std::string (VELUNE_PRESET_DIR) + "/Wet Only.vstpreset";
	settings.parameters.values = {{"--mix", "Mix", "0"}, {"--lpcut", "LPCut", "2500"}};
	std::vector<std::pair<int64_t, int64_t>> reports;
	settings.progress = [&] (int64_t done, int64_t total) { reports.emplace_back (done, total); };

	StereoSignal input;
	input.resize (48000);
	StereoSignal output;
	SettingTexts texts;
	std::string error;
	ASSERT_TRUE (render::renderThroughPlugin (settings, input, 48000., output, texts, error)) << error;
	EXPECT_EQ (texts, (SettingTexts {"Bypass Off", "Level -3.00 dB", "Mix 0 %", "Predelay 15.0 ms",
	                                 "Rvb Time 0.70 s", "Diffusion 100 %", "LPCut 2500 Hz"}));

	const int64_t total = render::preRollFrames (48000.) + static_cast<int64_t> (output.frames ());
	ASSERT_FALSE (reports.empty ());
	for (size_t index = 0; index < reports.size (); ++index)
	{
		EXPECT_EQ (reports[index].second, total);
		if (index > 0)
			EXPECT_GT (reports[index].first, reports[index - 1].first);
	}
	EXPECT_EQ (reports.back ().first, total);
}

} // namespace
} // namespace testing
} // namespace velune
