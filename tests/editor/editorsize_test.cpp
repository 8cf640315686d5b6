// The editor's sizes in a host: the sizes it accepts while the user drags the window's corner
// (checkSizeConstraint), the zoom it takes from the size the host gives it (onSize), and the
// content scale multiplying the user's size choice.
#include "editorsettings.h"
#include "plugeditortest.h"

#include "vstgui/lib/genericoptionmenu.h"

#include <filesystem>

namespace VeluneTest {
namespace {

using namespace VSTGUI;
using Steinberg::ViewRect;

struct SizeCase
{
	const char* what;
	ViewRect proposed;
	ViewRect expected;
};

TEST_F (PlugEditorTest, SizesKeepTheAspectRatioAndTheZoomLimitsInWholePixels)
{
	ASSERT_EQ (layout.editorSize (), CPoint (640., 492.));
	const SizeCase cases[] = {
	    {"smaller than 50 %", {0, 0, 100, 100}, {0, 0, 320, 246}},
	    {"nothing", {0, 0, 0, 0}, {0, 0, 320, 246}},
	    {"50 %", {0, 0, 320, 246}, {0, 0, 320, 246}},
	    {"larger than 300 %", {0, 0, 5000, 4000}, {0, 0, 1920, 1476}},
	    {"one pixel wider than 150 %", {0, 0, 961, 738}, {0, 0, 960, 738}},
	    {"too wide", {0, 0, 1000, 500}, {0, 0, 650, 500}},
	    {"too tall", {0, 0, 500, 1000}, {0, 0, 500, 384}},
	    {"odd pixels", {0, 0, 641, 493}, {0, 0, 641, 493}},
	    {"placed elsewhere", {10, 20, 971, 758}, {10, 20, 970, 758}},
	};
	auto editor = createEditor ();
	ASSERT_EQ (editor->canResize (), Steinberg::kResultTrue);
	for (const SizeCase& c : cases)
	{
		SCOPED_TRACE (c.what);
		ViewRect rect = c.proposed;
		ASSERT_EQ (editor->checkSizeConstraint (&rect), Steinberg::kResultTrue);
		EXPECT_EQ (rect.left, c.expected.left);
		EXPECT_EQ (rect.top, c.expected.top);
		EXPECT_EQ (rect.getWidth (), c.expected.getWidth ());
		EXPECT_EQ (rect.getHeight (), c.expected.getHeight ());
		EXPECT_LE (rect.getWidth (), std::max (c.proposed.getWidth (), 320)) << "never larger where a smaller one fits";
	}
	EXPECT_EQ (editor->checkSizeConstraint (nullptr), Steinberg::kInvalidArgument);
}

struct ZoomCase
{
	int width;
	int height;
	double zoom;
};

TEST_F (PlugEditorTest, TheHostsSizeSetsTheZoomAndTheSizeIsReportedBack)
{
	auto editor = createEditor ();
	ASSERT_TRUE (editor->open ());
	for (const ZoomCase& c : {ZoomCase {960, 738, 1.5}, ZoomCase {800, 615, 1.25}, ZoomCase {480, 369, 0.75},
	                          ZoomCase {1000, 500, 500. / 492.}, ZoomCase {100, 100, 0.5},
	                          ZoomCase {5000, 5000, 3.}, ZoomCase {640, 492, 1.}})
	{
		SCOPED_TRACE (std::to_string (c.width) + " x " + std::to_string (c.height));
		ViewRect given (0, 0, c.width, c.height);
		ASSERT_EQ (editor->onSize (&given), Steinberg::kResultTrue);
		ViewRect reported;
		editor->getSize (&reported);
		EXPECT_EQ (reported.getWidth (), c.width);
		EXPECT_EQ (reported.getHeight (), c.height);
		EXPECT_DOUBLE_EQ (editor->getDisplayZoom (), c.zoom);
		EXPECT_DOUBLE_EQ (editor->getZoomFactor (), c.zoom) << "the user's size choice";
		EXPECT_EQ (editor->getFrame ()->getViewSize (), CRect (0., 0., 640., 492.)) << "the layout stays";
	}
	EXPECT_EQ (editor->onSize (nullptr), Steinberg::kInvalidArgument);
}

TEST_F (PlugEditorTest, TheContentScaleMultipliesTheSizeChoice)
{
	auto editor = createEditor ();
	ASSERT_EQ (editor->setContentScaleFactor (2.f), Steinberg::kResultTrue);
	editor->setZoomFactor (1.25);
	ViewRect size;
	editor->getSize (&size);
	EXPECT_EQ (size.getWidth (), 1600);
	EXPECT_EQ (size.getHeight (), 1230);
	EXPECT_DOUBLE_EQ (editor->getDisplayZoom (), 2.5);

	editor->setZoomFactor (2.);
	editor->getSize (&size);
	EXPECT_EQ (size.getWidth (), 1920) << "at most 300 %";
	EXPECT_DOUBLE_EQ (editor->getZoomFactor (), 2.) << "the choice is kept";

	// a size the host chose is the choice at this scale
	ViewRect given (0, 0, 960, 738);
	editor->onSize (&given);
	EXPECT_DOUBLE_EQ (editor->getZoomFactor (), 0.75);
	ASSERT_EQ (editor->setContentScaleFactor (1.f), Steinberg::kResultTrue);
	editor->getSize (&size);
	EXPECT_EQ (size.getWidth (), 480);
}

TEST_F (PlugEditorTest, ThePickedSizeIsRememberedForTheNextEditor)
{
	using Steinberg::Vst::readEditorSettings;
	const std::filesystem::path settingsFile =
	    std::filesystem::path (configHome.path ()) / "Olvana Soft" / "Olvana Velune" / "settings.ini";
	auto pick = [&] (VST3Editor& editor, int32_t item) {
		CPoint background (30., 255.);
		editor.getFrame ()->onMouseDown (background, kRButton);
		editor.getFrame ()->onMouseUp (background, kRButton);
		auto menu = dynamic_cast<GenericOptionMenu*> (editor.getFrame ()->getModalView ());
		ASSERT_NE (menu, nullptr);
		click (editor, menu->getItemRect (item).getCenter ());
	};
	auto widthOf = [] (VST3Editor& editor) {
		ViewRect size;
		editor.getSize (&size);
		return size.getWidth ();
	};

	auto editor = createEditor ();
	ASSERT_TRUE (editor->open ());
	pick (*editor, 3);
	EXPECT_EQ (widthOf (*editor), 960);
	EXPECT_EQ (readEditorSettings (settingsFile, EditorZoom::kMinZoom, EditorZoom::kMaxZoom).zoom, 1.5);
	EXPECT_TRUE (handler.calls.empty ()) << "a size is no edit";

	auto second = createEditor ();
	EXPECT_EQ (widthOf (*second), 960) << "a new editor opens at the size last picked";

	configHome.writeText ("Olvana Soft/Olvana Velune/settings.ini", "[editor]\nsize=lots\n");
	EXPECT_EQ (widthOf (*createEditor ()), 640) << "garbled";

	// a settings file that cannot be written: the editor still takes the size
	std::filesystem::remove_all (settingsFile.parent_path ().parent_path ());
	configHome.writeText ("Olvana Soft", "a file where the folder should be");
	ASSERT_TRUE (second->open ());
	pick (*second, 4);
	EXPECT_EQ (widthOf (*second), 1280);
	EXPECT_EQ (widthOf (*createEditor ()), 640);
}

} // namespace
} // namespace VeluneTest
