// The vector pieces of the toolkit drawn at several zooms: gradients in rectangles and circles,
// a text button in both of its styles, and a bitmap drawn from its sharper variant.
#include "support/editorfixture.h"

#include "vstgui/lib/controls/ctextbutton.h"

#include <cmath>

namespace VeluneTest {
namespace {

using namespace VSTGUI;

const char* const kVectorDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <bitmaps>
    <bitmap name="dot" path="dot.png"/>
  </bitmaps>
  <gradients>
    <gradient name="redToBlue">
      <color-stop rgba="#0000ffff" start="1"/>
      <color-stop rgba="#ff0000ff" start="0"/>
    </gradient>
    <gradient name="greenOut">
      <color-stop rgba="#00ff00ff" start="0"/>
      <color-stop rgba="#004000ff" start="1"/>
    </gradient>
    <gradient name="off"><color-stop rgba="#404040ff" start="0"/></gradient>
    <gradient name="on"><color-stop rgba="#ff8000ff" start="0"/></gradient>
  </gradients>
  <control-tags>
    <control-tag name="Switch" tag="0"/>
  </control-tags>
  <template name="view" class="CViewContainer" origin="0, 0" size="300, 200" background-color="#203040ff">
    <view class="CGradientView" origin="0, 0" size="100, 20" gradient="redToBlue"/>
    <view class="CGradientView" origin="0, 30" size="20, 100" gradient="redToBlue" gradient-angle="90"/>
    <view class="CGradientView" origin="40, 40" size="60, 60" gradient="greenOut" gradient-style="radial" radial-radius="0.5" round-rect-radius="30"/>
    <view class="CTextButton" origin="120, 10" size="80, 24" control-tag="Switch" kick-style="false" title="on/off" gradient="off" gradient-highlighted="on" frame-width="0" round-radius="4"/>
    <view class="CTextButton" origin="120, 50" size="80, 24" control-tag="Switch" title="kick" gradient="off" gradient-highlighted="on" frame-width="0" round-radius="4"/>
    <view class="CView" origin="220, 100" size="10, 10" bitmap="dot"/>
  </template>
</vstgui-ui-description>
)";

constexpr uint32_t kBitmapColor = 0xff0000;
constexpr uint32_t kSharperBitmapColor = 0x00ff00;

/** Whether the two colours differ by at most `tolerance` in each channel. */
bool near (uint32_t a, uint32_t b, int tolerance = 6)
{
	for (int shift : {0, 8, 16})
		if (std::abs (static_cast<int> ((a >> shift) & 0xff) - static_cast<int> ((b >> shift) & 0xff)) > tolerance)
			return false;
	return true;
}

class VectorDrawingTest : public EditorTest
{
protected:
	VectorDrawingTest ()
	{
		writeDescription (kVectorDescription);
		resources.writePNG ("dot.png", 10, 10, kBitmapColor);
		resources.writePNG ("dot#2x.png", 20, 20, kSharperBitmapColor);
		editor = makeEditor ();
	}
	/** The colour at `where` (editor coordinates) of the editor drawn at `zoom`. */
	uint32_t colorAt (double zoom, CPoint where)
	{
		editor->setZoomFactor (zoom);
		auto image = editor->renderOffscreen ();
		EXPECT_NE (image, nullptr);
		return image ? image->rgb (static_cast<int> (where.x * zoom), static_cast<int> (where.y * zoom)) : 0;
	}

	Steinberg::IPtr<VST3Editor> editor;
};

TEST_F (VectorDrawingTest, GradientsRunAcrossTheirViewsAtEveryZoom)
{
	for (double zoom : {0.5, 1., 1.5, 3.})
	{
		SCOPED_TRACE (zoom);
		// linear, left to right and (at 90 degrees) top to bottom, the stops in any order
		EXPECT_TRUE (near (colorAt (zoom, {1., 10.}), 0xfa0005, 12));
		EXPECT_TRUE (near (colorAt (zoom, {50., 10.}), 0x800080, 6));
		EXPECT_TRUE (near (colorAt (zoom, {99., 10.}), 0x0500fa, 12));
		EXPECT_TRUE (near (colorAt (zoom, {10., 31.}), 0xfa0005, 12));
		EXPECT_TRUE (near (colorAt (zoom, {10., 129.}), 0x0500fa, 12));
		// radial from the centre out, inside a circle
		EXPECT_TRUE (near (colorAt (zoom, {70., 70.}), 0x00ff00, 12));
		EXPECT_TRUE (near (colorAt (zoom, {70., 85.}), 0x00a000, 12));
		EXPECT_EQ (colorAt (zoom, {42., 42.}), kBackColor) << "outside the circle";
	}
}

TEST_F (VectorDrawingTest, TextButtonsToggleOrKickAndShowTheirState)
{
	ASSERT_TRUE (editor->open ());
	EXPECT_EQ (colorAt (1., {125., 14.}), 0x404040);
	CPoint onOff (160., 22.);
	editor->getFrame ()->onMouseDown (onOff, kLButton);
	editor->getFrame ()->onMouseUp (onOff, kLButton);
	EXPECT_EQ (handler.calls, (std::vector<std::string> {"begin 0", "perform 0 1.00", "end 0"}));
	EXPECT_EQ (colorAt (2., {125., 14.}), 0xff8000) << "highlighted while on";

	// the kick button is on while held, and each button follows the parameter
	controller->setParamNormalized (TestController::kSwitchId, 0.);
	editor->syncControls ();
	handler.calls.clear ();
	CPoint kick (160., 62.);
	editor->getFrame ()->onMouseDown (kick, kLButton);
	EXPECT_EQ (colorAt (1., {125., 54.}), 0xff8000);
	editor->getFrame ()->onMouseUp (kick, kLButton);
	EXPECT_EQ (handler.calls,
	           (std::vector<std::string> {"begin 0", "perform 0 1.00", "perform 0 0.00", "end 0"}));
	EXPECT_EQ (colorAt (1., {125., 54.}), 0x404040);
	EXPECT_EQ (colorAt (1., {125., 14.}), 0x404040);
}

TEST_F (VectorDrawingTest, BitmapsAreDrawnFromTheirSharpestNeededVariant)
{
	EXPECT_EQ (colorAt (1., {225., 105.}), kBitmapColor);
	EXPECT_EQ (colorAt (0.5, {225., 105.}), kBitmapColor);
	for (double zoom : {1.25, 2., 3.})
		EXPECT_EQ (colorAt (zoom, {225., 105.}), kSharperBitmapColor) << zoom;
}

} // namespace
} // namespace VeluneTest
