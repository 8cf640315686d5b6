// The envelope display: made from a description, it draws its levels as a filled curve on its
// scale, moves the curve by its offset, greys it while inactive; and the listeners an editor
// tells after each sync of its controls.
#include "support/editorfixture.h"

#include "vstgui/lib/platform/cairo/cairodrawcontext.h"
#include "vstgui/lib/cenvelopedisplay.h"
#include "vstgui/lib/controls/cknob.h"

namespace VeluneTest {
namespace {

using namespace VSTGUI;

// One 300×200 envelope display filling an opaque black template. The fill colour is the curve
// colour at half alpha.
const char* const kEnvelopeDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <template name="view" class="CViewContainer" origin="0, 0" size="300, 200" background-color="#000000ff">
    <view class="CEnvelopeDisplay" origin="0, 0" size="300, 200" title="Envelope"
          back-color="#000000ff" frame-color="#404040ff" grid-color="#202020ff"
          curve-color="#ff8000ff" fill-color="#ff800080" inactive-color="#808080ff"/>
  </template>
</vstgui-ui-description>
)";

constexpr uint32_t kCurve = 0xff8000;
// Half-alpha fill over black: 0xff becomes about 0x80 and 0x80 becomes 0x40, giving 0x804000.
constexpr uint32_t kFillOnBlack = 0x804000;
constexpr uint32_t kInactive = 0x808080;

uint32_t pixel (cairo_surface_t* surface, int x, int y)
{
	// RGB24 pixels are 4 bytes each, with rows stride bytes apart. The mask drops the unused top
	// byte, leaving 0xRRGGBB.
	auto data = cairo_image_surface_get_data (surface);
	auto stride = cairo_image_surface_get_stride (surface);
	return *reinterpret_cast<const uint32_t*> (data + y * stride + x * 4) & 0xffffff;
}

bool near (uint32_t a, uint32_t b, int tolerance = 24)
{
	// Every channel must be within tolerance. For example, 0x804000 against 0x7a4210 differs by 6,
	// 2 and 16, which is near at the default 24.
	for (int shift : {0, 8, 16})
		if (std::abs (static_cast<int> ((a >> shift) & 0xff) - static_cast<int> ((b >> shift) & 0xff)) > tolerance)
			return false;
	return true;
}

/** Pixels of column x from y = top to bottom (exclusive) near `rgb`. */
int countInColumn (const PixelImage* image, int x, int top, int bottom, uint32_t rgb, int tolerance = 24)
{
	int count = 0;
	for (int y = top; y < bottom; ++y)
		count += near (image->rgb (x, y), rgb, tolerance);
	return count;
}

int countInRect (const PixelImage* image, const CRect& area, uint32_t rgb, int tolerance = 24)
{
	int count = 0;
	for (int x = static_cast<int> (area.left); x < area.right; ++x)
		count += countInColumn (image, x, static_cast<int> (area.top), static_cast<int> (area.bottom), rgb,
		                        tolerance);
	return count;
}

class EnvelopeDisplayTest : public EditorTest
{
protected:
	EnvelopeDisplayTest ()
	{
		writeDescription (kEnvelopeDescription);
		editor = makeEditor ();
		EXPECT_TRUE (editor->open ()) << editor->getUIDescription ().getError ();
		auto displays = viewsOfType<CEnvelopeDisplay> (*editor);
		EXPECT_EQ (displays.size (), 1u);
		// null if the display is missing, so each test asserts before using it.
		display = displays.empty () ? nullptr : displays.front ();
	}

	/** 0.3 s below the floor, 0.4 s at -30 dB, then below the floor again, in 10 ms windows,
	    on a scale of 1 s and -60 to 0 dB. */
	void showPlateau ()
	{
		// 100 windows of 10 ms cover 1 s. Indices 30 to 69, i.e. 0.3 to 0.7 s, are at -30 dB. The
		// other windows sit at -80 dB, below the -60 dB floor.
		std::vector<double> levels (100, -80.);
		std::fill (levels.begin () + 30, levels.begin () + 70, -30.);
		display->setLevels (levels, 0.01);
		display->setTimeRange (1.);
		display->setLevelRange (-60., 0.);
	}

	Steinberg::IPtr<VST3Editor> editor;
	CEnvelopeDisplay* display {nullptr};
};

TEST_F (EnvelopeDisplayTest, DrawsItsLevelsAsAFilledCurveOnItsScale)
{
	ASSERT_NE (display, nullptr);
	showPlateau ();
	const CRect plot = display->getPlotRect ();
	// pointFor maps 0 s at -60 dB to the plot's bottom-left and 1 s at 0 dB to its top-right. A
	// level of +20 dB is clamped to 0 dB.
	EXPECT_EQ (display->pointFor (0., -60.), CPoint (plot.left, plot.bottom));
	EXPECT_EQ (display->pointFor (1., 0.), CPoint (plot.right, plot.top));
	EXPECT_EQ (display->pointFor (0.5, 20.), display->pointFor (0.5, 0.)) << "limited to the scale";

	auto image = editor->renderOffscreen ();
	ASSERT_NE (image, nullptr);
	// 0.55 s lies inside the plateau.
	const int inside = static_cast<int> (display->pointFor (0.55, -30.).x);
	const int levelY = static_cast<int> (display->pointFor (0.55, -30.).y);
	const int floorY = static_cast<int> (plot.bottom);
	// From 3 px below the line down to 1 px above the floor, over three quarters of the pixels
	// must be fill. The margins keep the antialiased line and the floor edge out of the count.
	EXPECT_GT (countInColumn (image.get (), inside, levelY + 3, floorY - 1, kFillOnBlack), (floorY - levelY) * 3 / 4)
	    << "filled from the level down to the floor";
	EXPECT_EQ (countInColumn (image.get (), inside, static_cast<int> (plot.top), levelY - 3, kFillOnBlack), 0);
	// The looser tolerance of 48 lets antialiased line pixels count.
	EXPECT_GT (countInColumn (image.get (), inside, levelY - 2, levelY + 3, kCurve, 48), 0) << "the line on top";
	// 0.15 s lies in the below-floor part, so its column must hold no fill.
	const int silent = static_cast<int> (display->pointFor (0.15, -30.).x);
	EXPECT_EQ (countInColumn (image.get (), silent, static_cast<int> (plot.top), floorY - 1, kFillOnBlack), 0)
	    << "levels below the floor are not drawn";
}

TEST_F (EnvelopeDisplayTest, OffsetMovesTheCurveAndInactiveGreysIt)
{
	ASSERT_NE (display, nullptr);
	showPlateau ();
	display->setLevelOffset (-20.);
	// The offset shifts only what is shown: -30 dB is shown at -50 dB, while the stored level
	// stays -30 dB.
	EXPECT_EQ (display->getShownLevel (50), -50.);
	EXPECT_EQ (display->getLevels ()[50], -30.);
	auto lowered = editor->renderOffscreen ();
	const CPoint at = display->pointFor (0.55, -30.);
	const int newLevelY = static_cast<int> (display->pointFor (0.55, -50.).y);
	// The band between the old level and the new one must hold no fill.
	EXPECT_EQ (countInColumn (lowered.get (), static_cast<int> (at.x), static_cast<int> (at.y) + 3, newLevelY - 3,
	                          kFillOnBlack),
	           0);
	EXPECT_GT (countInColumn (lowered.get (), static_cast<int> (at.x), newLevelY + 3,
	                          static_cast<int> (display->getPlotRect ().bottom) - 1, kFillOnBlack),
	           10);

	const CRect plot = display->getPlotRect ();
	EXPECT_GT (countInRect (lowered.get (), plot, kCurve), 40);
	display->setActive (false);
	auto greyed = editor->renderOffscreen ();
	// Once inactive, the curve keeps its shape but no pixel keeps the curve colour; the grey
	// replaces it.
	EXPECT_EQ (countInRect (greyed.get (), plot, kCurve), 0);
	EXPECT_GT (countInRect (greyed.get (), plot, kInactive), 40);
}

TEST_F (EnvelopeDisplayTest, WithoutLevelsOnlyTheScaleAndTitleAreDrawn)
{
	ASSERT_NE (display, nullptr);
	auto image = editor->renderOffscreen ();
	ASSERT_NE (image, nullptr);
	EXPECT_EQ (countInRect (image.get (), display->getPlotRect (), kCurve), 0);
	// Tolerance 4 keeps the dark grid colour apart from the black background.
	EXPECT_GT (countInRect (image.get (), CRect (0, 0, 300, 200), 0x202020, 4), 100) << "the grid";
}

TEST (DrawContext, ClosedPolylinesAreFilled)
{
	// Cairo image surfaces start zeroed, so every pixel not drawn reads as black.
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_RGB24, 40, 40);
	cairo_t* cairo = cairo_create (surface);
	{
		CairoDrawContext context (cairo);
		context.setFillColor (CColor (0, 0, 255));
		context.setFrameColor (CColor (255, 0, 0));
		context.setLineWidth (2.);
		// The triangle's closing side runs from (5, 35) back to (5, 5). It is stroked 2 px wide in
		// red, while its inside is filled blue.
		context.drawPolyline ({CPoint (5, 5), CPoint (35, 5), CPoint (5, 35)}, true, kDrawFilledAndStroked);
		context.drawPolyline ({CPoint (1, 1)}, true, kDrawFilledAndStroked);
	}
	// Flushing before reading the surface's memory directly makes sure all drawing has landed.
	cairo_surface_flush (surface);
	EXPECT_EQ (pixel (surface, 10, 10), 0x0000ffu) << "inside";
	EXPECT_EQ (pixel (surface, 30, 30), 0x000000u) << "outside";
	EXPECT_EQ (pixel (surface, 5, 20), 0xff0000u) << "the side that closes the polygon";
	EXPECT_EQ (pixel (surface, 1, 1), 0x000000u) << "a single point draws nothing";
	cairo_destroy (cairo);
	cairo_surface_destroy (surface);
}

/** Counts the syncs it is told of and what the bound knob showed then. */
class SyncCounter : public IEditorSyncListener
{
public:
	// Records the first knob's value at the moment of the sync, to show the controls were updated
	// before listeners are told.
	void editorSynced (VST3Editor* editor) override
	{
		++syncs;
		knobValue = viewsOfType<CKnob> (*editor).at (0)->getValue ();
	}
	int syncs {0};
	float knobValue {-1.f};
};

TEST_F (EditorTest, SyncListenersHearEverySyncAfterTheControlsUntilTheyUnregister)
{
	writeDescription ();
	auto editor = makeEditor ();
	ASSERT_TRUE (editor->open ());
	SyncCounter counter;
	editor->registerSyncListener (&counter);
	// Registered twice, yet each sync must be heard only once.
	editor->registerSyncListener (&counter);
	controller->setParamNormalized (TestController::kGainId, 0.25);
	editor->syncControls ();
	EXPECT_EQ (counter.syncs, 1) << "registered once";
	EXPECT_FLOAT_EQ (counter.knobValue, 0.25f) << "the controls follow first";
	// Offscreen rendering syncs the controls too, so the count rises to 2. After unregistering, no
	// further sync is counted.
	ASSERT_NE (editor->renderOffscreen (), nullptr);
	EXPECT_EQ (counter.syncs, 2);
	editor->unregisterSyncListener (&counter);
	editor->syncControls ();
	EXPECT_EQ (counter.syncs, 2);
}

} // namespace
} // namespace VeluneTest
