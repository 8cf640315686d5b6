// The editor's envelope display, driven by PlugEnvelopeController: it shows the swell the
// engine really gives an impulse at the current settings, follows changes of every kind,
// renders again only when the shape can change, and lets Level, Mix and Bypass act on the
// picture alone.
#include "plugeditortest.h"

#include "plugenvelopecontroller.h"
#include "plugparamblock.h"
#include "plugparams.h"
#include "public.sdk/source/common/memorystream.h"
#include "vstgui/lib/cenvelopedisplay.h"

#include <algorithm>
#include <cmath>

namespace VeluneTest {
namespace {

using namespace VSTGUI;
using namespace Steinberg::Vst;

/** What the display shows, in seconds from the impulse. */
struct Swell
{
	double peakTime;     // middle of the loudest window
	double peakLevel;    // dB, as shown
	double endTime;      // end of the last window within 3 dB of the peak
	double levelAfter (const CEnvelopeDisplay& display, double seconds) const
	{
		const auto index = static_cast<size_t> (seconds / display.getSecondsPerLevel ());
		return display.getShownLevel (std::min (index, display.getLevels ().size () - 1));
	}
};

Swell swellOf (const CEnvelopeDisplay& display)
{
	const auto& levels = display.getLevels ();
	const double window = display.getSecondsPerLevel ();
	const auto peak = static_cast<size_t> (std::max_element (levels.begin (), levels.end ()) - levels.begin ());
	size_t end = peak;
	for (size_t index = peak; index < levels.size (); ++index)
		if (levels[index] >= levels[peak] - 3.)
			end = index;
	return {(static_cast<double> (peak) + 0.5) * window, display.getShownLevel (peak),
	        static_cast<double> (end + 1) * window};
}

class EnvelopeTest : public PlugEditorTest
{
protected:
	EnvelopeTest ()
	{
		editor = createEditor ();
		EXPECT_TRUE (editor->open ()) << editor->getUIDescription ().getError ();
		auto displays = viewsOfType<CEnvelopeDisplay> (*editor);
		EXPECT_EQ (displays.size (), 1u);
		if (displays.empty ())
			return;
		display = displays.front ();
		driver = dynamic_cast<PlugEnvelopeController*> (display->getSubController ());
		EXPECT_NE (driver, nullptr) << "the display starts the scope of the EnvelopeController";
	}

	/** Sets a parameter in its own units, as automation would. */
	void set (ParamID tag, double plain)
	{
		controller->setParamNormalized (tag, controller->plainParamToNormalized (tag, plain));
	}
	/** One tick of the editor's timer. */
	void tick () { editor->syncControls (); }

	Steinberg::IPtr<VST3Editor> editor;
	CEnvelopeDisplay* display {nullptr};
	PlugEnvelopeController* driver {nullptr};
};

struct Shape
{
	double predelayMs;
	double rvbTimeSeconds;
	double diffusionPercent;
};

TEST_F (EnvelopeTest, TheSwellEndsAbruptlyAfterPredelayPlusReverbTime)
{
	ASSERT_TRUE (display && driver);
	set (kMixId, 100.);
	// The end lies 40 to 60 ms after predelay plus reverb time: the input diffusers delay
	// the sound by up to 30 ms, and each comb line's span is a whole number of its passes.
	// With long reverb times the swell levels off, so its loudest window may lie well
	// before the end.
	const Shape shapes[] = {{20., 0.35, 100.}, {1., 0.2, 100.}, {100., 0.8, 100.}, {250., 1.2, 100.},
	                        {50., 0.5, 0.}};
	for (const Shape& shape : shapes)
	{
		SCOPED_TRACE (::testing::Message () << shape.predelayMs << " ms, " << shape.rvbTimeSeconds << " s, "
		                                    << shape.diffusionPercent << " %");
		set (kPredelayId, shape.predelayMs);
		set (kRvbTimeId, shape.rvbTimeSeconds);
		set (kDiffusionId, shape.diffusionPercent);
		tick ();
		const Swell swell = swellOf (*display);
		const double nominalEnd = shape.predelayMs / 1000. + shape.rvbTimeSeconds;
		EXPECT_GE (swell.endTime, nominalEnd + 0.03);
		EXPECT_LE (swell.endTime, nominalEnd + 0.07) << "within a window of 60 ms";
		// It swells: the loudest window lies in the second half of the reverb time.
		EXPECT_GE (swell.peakTime, shape.predelayMs / 1000. + shape.rvbTimeSeconds / 2.);
		// Silence through the predelay, and an abrupt end.
		for (size_t index = 0; (index + 1) * display->getSecondsPerLevel () <= shape.predelayMs / 1000.; ++index)
			EXPECT_LT (display->getShownLevel (index), swell.peakLevel - 60.) << index;
		if (swell.endTime + 0.1 < display->getTimeRange ())
			EXPECT_LT (swell.levelAfter (*display, swell.endTime + 0.1), swell.peakLevel - 15.);
	}
}

TEST_F (EnvelopeTest, RvbTimeMovesTheEndAndLoadedStatesAreFollowed)
{
	ASSERT_TRUE (display && driver);
	EXPECT_EQ (driver->getRenderCount (), 0) << "nothing is rendered before the first tick";
	set (kRvbTimeId, 0.4);
	tick ();
	const double shortEnd = swellOf (*display).endTime;
	set (kRvbTimeId, 0.9);
	tick ();
	const double longEnd = swellOf (*display).endTime;
	EXPECT_NEAR (longEnd - shortEnd, 0.5, 0.02);
	EXPECT_EQ (driver->getRenderCount (), 2);
	editor->getFrame ()->takeDirtyRect ();
	tick ();
	EXPECT_EQ (driver->getRenderCount (), 2) << "unchanged settings render nothing";
	EXPECT_TRUE (editor->getFrame ()->takeDirtyRect ().isEmpty ()) << "and redraw nothing";

	// a state loaded by the host, as it moves the knobs
	PlugParamBlock block;
	block.rvbTimeNorm = 0.;  // 0.2 s
	Steinberg::MemoryStream stream;
	ASSERT_EQ (writePlugState (block, &stream), Steinberg::kResultOk);
	stream.seek (0, Steinberg::IBStream::kIBSeekSet, nullptr);
	ASSERT_EQ (controller->setComponentState (&stream), Steinberg::kResultOk);
	tick ();
	EXPECT_NEAR (swellOf (*display).endTime - longEnd, -0.7, 0.02);
	EXPECT_EQ (driver->getRenderCount (), 3);

	// Diffusion and LPCut change the shape too; several changes within a tick render once.
	set (kDiffusionId, 30.);
	set (kLPCutId, 2000.);
	tick ();
	EXPECT_EQ (driver->getRenderCount (), 4);
}

TEST_F (EnvelopeTest, LevelAndMixScaleThePictureAndBypassGreysItWithoutRendering)
{
	ASSERT_TRUE (display && driver);
	tick ();
	const std::vector<double> levels = display->getLevels ();
	EXPECT_NEAR (display->getLevelOffset (), 20. * std::log10 (0.5), 1e-9) << "Mix 50 % at 0 dB";
	EXPECT_TRUE (display->isActive ());

	set (kLevelId, -12.);
	set (kMixId, 100.);
	tick ();
	EXPECT_NEAR (display->getLevelOffset (), -12., 1e-9);
	set (kLevelId, 6.);
	set (kMixId, 25.);
	tick ();
	EXPECT_NEAR (display->getLevelOffset (), 6. + 20. * std::log10 (0.25), 1e-9);
	set (kMixId, 0.);
	tick ();
	EXPECT_LE (swellOf (*display).peakLevel, PlugEnvelopeController::kFloorDecibels) << "no wet sound at all";

	controller->setParamNormalized (kBypassId, 1.);
	tick ();
	EXPECT_FALSE (display->isActive ());
	controller->setParamNormalized (kBypassId, 0.);
	tick ();
	EXPECT_TRUE (display->isActive ());

	EXPECT_EQ (display->getLevels (), levels);
	EXPECT_EQ (driver->getRenderCount (), 1);
}

TEST_F (EnvelopeTest, ClosingTheEditorEndsTheDriver)
{
	ASSERT_TRUE (display && driver);
	tick ();
	editor->close ();
	editor->syncControls ();  // no driver left to tell
	ASSERT_TRUE (editor->open ());
	auto displays = viewsOfType<CEnvelopeDisplay> (*editor);
	ASSERT_EQ (displays.size (), 1u);
	EXPECT_TRUE (displays.front ()->getLevels ().empty ());
	tick ();
	EXPECT_EQ (displays.front ()->getLevels ().size (), static_cast<size_t> (PlugImpulseEnvelope::kWindowCount));
}

} // namespace
} // namespace VeluneTest
