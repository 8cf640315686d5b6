// Offscreen rendering of the editor: size, scale, and that what is drawn follows the parameters.
#include "support/editorfixture.h"

namespace VeluneTest {
namespace {

using namespace VSTGUI;

uint32_t pixel (const PixelImage* image, int x, int y)
{
	return image->rgb (x, y);
}

/** Pixels in the rectangle (in image pixels) whose colour is within `tolerance` of `rgb`. */
int countNear (const PixelImage* surface, CRect area, uint32_t rgb, int tolerance = 24)
{
	int count = 0;
	for (int y = static_cast<int> (area.top); y < area.bottom; ++y)
		for (int x = static_cast<int> (area.left); x < area.right; ++x)
		{
			uint32_t p = pixel (surface, x, y);
			bool near = true;
			for (int shift : {0, 8, 16})
				near = near && std::abs (static_cast<int> ((p >> shift) & 0xff) -
				                         static_cast<int> ((rgb >> shift) & 0xff)) <= tolerance;
			count += near;
		}
	return count;
}

class RenderTest : public EditorTest
{
protected:
	RenderTest ()
	{
		writeDescription ();
		editor = makeEditor ();
	}
	Steinberg::IPtr<VST3Editor> editor;
};

TEST_F (RenderTest, ImageIsTheEditorAtItsDisplayZoom)
{
	struct Case
	{
		double zoomFactor;
		float contentScale;
		double drawnAt;
	};
	// the size choice times the content scale, within 50 % to 300 %
	for (const Case& c : {Case {1., 1.f, 1.}, Case {2., 1.f, 2.}, Case {0.75, 2.f, 1.5},
	                      Case {2., 2.f, 3.}, Case {0.25, 1.f, 0.5}})
	{
		SCOPED_TRACE (c.drawnAt);
		editor->setContentScaleFactor (c.contentScale);
		editor->setZoomFactor (c.zoomFactor);
		EXPECT_EQ (editor->getDisplayZoom (), c.drawnAt);
		auto image = editor->renderOffscreen ();
		ASSERT_NE (image, nullptr);
		Steinberg::ViewRect size;
		editor->getSize (&size);
		EXPECT_EQ (image->getWidth (), 300 * c.drawnAt);
		EXPECT_EQ (image->getHeight (), 200 * c.drawnAt);
		EXPECT_EQ (image->getWidth (), size.getWidth ());
		EXPECT_EQ (image->getHeight (), size.getHeight ());
		EXPECT_EQ (pixel (image.get (), 5, 5), kBackColor);
		EXPECT_EQ (pixel (image.get (), static_cast<int> (105 * c.drawnAt), static_cast<int> (125 * c.drawnAt)),
		           kPanelColor);
	}
}

TEST_F (RenderTest, DrawingFollowsTheParameters)
{
	auto before = editor->renderOffscreen ();
	ASSERT_NE (before, nullptr);
	const CRect knobArea (10, 10, 70, 70);
	EXPECT_GT (countNear (before.get (), knobArea, kAccentColor), 30) << "the corona at 0.75";
	EXPECT_EQ (pixel (before.get (), 120, 15), kSwitchOffColor);
	EXPECT_GT (countNear (before.get (), CRect (10, 80, 90, 100), 0xffffff, 80), 10)
	    << "the display's text";

	controller->setParamNormalized (TestController::kGainId, 0.);
	controller->setParamNormalized (TestController::kSwitchId, 1.);
	auto after = editor->renderOffscreen ();
	EXPECT_EQ (countNear (after.get (), knobArea, kAccentColor), 0) << "no corona at 0";
	EXPECT_EQ (pixel (after.get (), 120, 15), kSwitchOnColor);
}

} // namespace
} // namespace VeluneTest
