// velune-snapshot's command line and drawing.
#include "snapshot.h"
#include "snapshotoptions.h"
#include "support/fixturefolder.h"

#include "vstgui/lib/pixelimage.h"

#include <gtest/gtest.h>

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
	ASSERT_TRUE (parse ({"--level=-6", "--about", "--rvb-time", "0.9", "--scale", "2", "--bypass", "out.png"},
	                    options, error))
	    << error;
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
	    {"a.png", "--mix"},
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
	EXPECT_EQ (image->getWidth (), 1280);
	EXPECT_EQ (image->getHeight (), 660);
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

} // namespace
} // namespace VeluneTest
