// velune-snapshot's command line and drawing.
#include "editorlayout.h"
#include "snapshot.h"
#include "snapshotoptions.h"
#include "support/fixturefolder.h"

#include "vstgui/lib/pixelimage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace VeluneTest {
namespace {

using namespace velune::snapshot;

bool parse (std::vector<const char*> arguments, SnapshotOptions& options, std::string& error)
{
	arguments.insert (arguments.begin (), "velune-snapshot");
	return parseSnapshotOptions (static_cast<int> (arguments.size ()), arguments.data (), options, error);
}

TEST (SnapshotOptions, ReadValuesSwitchesAndTheOutputFile)
{
	SnapshotOptions options;
	std::string error;
	ASSERT_TRUE (parse ({"--level=-6", "--about", "--rvb-time", "0.9", "--scale", "2", "--bypass",
	                     "--preset", "a b.vstpreset", "out.png"},
	                    options, error))
	    << error;
	EXPECT_EQ (options.parameters.preset, "a b.vstpreset");
	EXPECT_EQ (options.outputPath, "out.png");
	ASSERT_EQ (options.parameters.values.size (), 2u);
	EXPECT_EQ (options.parameters.values[0].title, "Level");
	EXPECT_EQ (options.parameters.values[0].text, "-6");
	EXPECT_EQ (options.parameters.values[1].title, "Rvb Time");
	EXPECT_EQ (options.parameters.values[1].text, "0.9");
	EXPECT_EQ (options.scale, 2.);
	EXPECT_TRUE (options.about);
	EXPECT_TRUE (options.parameters.bypass);
}

TEST (SnapshotOptions, RejectsWhatItCannotUse)
{
	const std::vector<std::vector<const char*>> cases {
	    {},                           {"a.png", "b.png"},       {"--scale", "0", "a.png"},
	    {"--scale", "x", "a.png"},    {"--scale"},              {"--colour", "a.png"},
	    {"a.png", "--mix"},            {"a.png", "--preset"},     {"--about=1", "a.png"},
	    {"-"},
	};
	for (const auto& arguments : cases)
	{
		SnapshotOptions options;
		std::string error;
		EXPECT_FALSE (parse (arguments, options, error)) << arguments.size ();
		EXPECT_FALSE (error.empty ());
	}
}

class SnapshotTest : public ::testing::Test
{
protected:
	/** Draws with `options` into out.png of a fresh folder; the image, or null. */
	VSTGUI::PixelImage* draw (SnapshotOptions options, const std::string& resources = VELUNE_RESOURCE_DIR)
	{
		options.outputPath = folder.file ("out.png");
		if (!writeSnapshot (options, resources, error))
			return nullptr;
		image = VSTGUI::PixelImage::readPNG (options.outputPath);
		return image.get ();
	}

	FixtureFolder folder;
	std::string error;
	std::unique_ptr<VSTGUI::PixelImage> image;
};

TEST_F (SnapshotTest, WritesTheEditorAtItsSizeTimesTheScale)
{
	SnapshotOptions options;
	options.scale = 2.;
	options.parameters.values = {{"--level", "Level", "-6"}, {"--lpcut", "LPCut", "9000"}};
	ASSERT_NE (draw (options), nullptr) << error;
	const EditorLayout layout (std::string (VELUNE_RESOURCE_DIR) + "/plug.uidesc");
	EXPECT_EQ (image->getWidth (), 2 * layout.editorSize ().x);
	EXPECT_EQ (image->getHeight (), 2 * layout.editorSize ().y);
}

/** Pixels of `area` in the warm accent colour of plug.uidesc (#ff9f43), drawn or as a
    translucent fill on the dark panel. */
int accentPixels (const VSTGUI::PixelImage& image, const VSTGUI::CRect& area)
{
	int count = 0;
	for (int y = static_cast<int> (area.top); y < area.bottom; ++y)
		for (int x = static_cast<int> (area.left); x < area.right; ++x)
		{
			const uint32_t p = image.rgb (x, y);
			const int red = (p >> 16) & 0xff, green = (p >> 8) & 0xff, blue = p & 0xff;
			count += red > blue + 30 && red > green + 20 && green > blue;
		}
	return count;
}

TEST_F (SnapshotTest, DrawsTheEnvelopeOfTheSettingsGreyWhenBypassed)
{
	const EditorLayout layout (std::string (VELUNE_RESOURCE_DIR) + "/plug.uidesc");
	const VSTGUI::CRect envelope = layout.envelopeDisplay ();
	auto halves = [&] (const VSTGUI::CRect& area) {
		VSTGUI::CRect early = area, late = area;
		early.right = late.left = area.left + area.getWidth () / 2.;
		return std::make_pair (accentPixels (*image, early), accentPixels (*image, late));
	};

	SnapshotOptions options;
	options.parameters.values = {{"--rvb-time", "Rvb Time", "0.3"}};
	ASSERT_NE (draw (options), nullptr) << error;
	const auto shortSwell = halves (envelope);
	EXPECT_GT (shortSwell.first, 500);
	EXPECT_EQ (shortSwell.second, 0) << "a short swell keeps to the first half";

	options.parameters.values = {{"--rvb-time", "Rvb Time", "1.2"}};
	ASSERT_NE (draw (options), nullptr) << error;
	EXPECT_GT (halves (envelope).second, 500) << "a long one reaches into the second";

	options.parameters.bypass = true;
	ASSERT_NE (draw (options), nullptr) << error;
	EXPECT_EQ (accentPixels (*image, envelope), 0);

	// a preset, then the options over it
	SnapshotOptions fromPreset;
	fromPreset.parameters.preset = std::string (VELUNE_PRESET_DIR) + "/Long Pad Bloom.vstpreset";
	ASSERT_NE (draw (fromPreset), nullptr) << error;
	EXPECT_GT (halves (envelope).second, 500) << "the preset's 1.2 s";
	fromPreset.parameters.values = {{"--rvb-time", "Rvb Time", "0.3"}, {"--predelay", "Predelay", "10"}};
	ASSERT_NE (draw (fromPreset), nullptr) << error;
	EXPECT_EQ (halves (envelope).second, 0) << "overridden";

	fromPreset.parameters.preset = folder.file ("missing.vstpreset");
	EXPECT_EQ (draw (fromPreset), nullptr);
	EXPECT_NE (error.find ("missing.vstpreset"), std::string::npos) << error;
}

TEST_F (SnapshotTest, ReportsUnusableValuesAndResources)
{
	SnapshotOptions options;
	options.parameters.values = {{"--level", "Level", "99"}};
	EXPECT_EQ (draw (options), nullptr);
	EXPECT_NE (error.find ("out of range"), std::string::npos) << error;

	options.parameters.values = {{"--loudness", "Loudness", "1"}};
	EXPECT_EQ (draw (options), nullptr);
	EXPECT_NE (error.find ("Loudness"), std::string::npos) << error;

	EXPECT_EQ (draw (SnapshotOptions {}, folder.path ()), nullptr);
	EXPECT_NE (error.find ("plug.uidesc"), std::string::npos) << error;
}

TEST_F (SnapshotTest, ReplacesOnlyARegularFileAndSaysWhyNot)
{
	SnapshotOptions options;
	options.outputPath = folder.file ("fifo.png");
	ASSERT_EQ (mkfifo (options.outputPath.c_str (), 0644), 0);
	EXPECT_FALSE (writeSnapshot (options, VELUNE_RESOURCE_DIR, error));
	EXPECT_NE (error.find ("'" + options.outputPath + "': it is a FIFO"), std::string::npos) << error;
	EXPECT_TRUE (std::filesystem::is_fifo (options.outputPath));

	options.outputPath = folder.file ("missing/out.png");
	EXPECT_FALSE (writeSnapshot (options, VELUNE_RESOURCE_DIR, error));
	EXPECT_NE (error.find ("'" + options.outputPath + "': No such file or directory"), std::string::npos)
	    << error;
}

} // namespace
} // namespace VeluneTest
