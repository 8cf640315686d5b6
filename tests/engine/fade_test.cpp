// The rebuild fade: fade-out, hold, rebuild and fade-in, frame by frame.
#include "engine/engineprobe.h"

#include "plugparams.h"

namespace Steinberg {
namespace Vst {
namespace {

/** The fade of one rebuild cycle as seen frame by frame. */
struct FadeCycle
{
	size_t falling = 0;      // frames with fadeGain in (0, 1), before the hold
	size_t held = 0;         // frames with fadeGain 0
	size_t rising = 0;       // frames with fadeGain in (0, 1), after the hold
	size_t rebuildFrame = 0; // frame in which rebuildPending was cleared
	bool steadyAfter = true; // fadeGain exactly 1 on every frame after the rise
	int32 predelayBefore = 0;
	int32 predelayAfter = 0;
	int32 predelayAtLastHeldFrame = 0;
};

/** Processes `frames` silent frames one by one and records the fade. */
FadeCycle recordFade (EngineProbe& engine, size_t frames)
{
	velune::hostkit::StereoProcessBuffers<double> buffers (1);
	FadeCycle cycle;
	cycle.predelayBefore = engine.predelaySamples;
	double previous = engine.fadeGain;
	for (size_t frame = 0; frame < frames; ++frame)
	{
		const bool wasPending = engine.rebuildPending;
		engine.process (buffers.prepare (1));
		const double gain = engine.fadeGain;
		if (wasPending && !engine.rebuildPending)
			cycle.rebuildFrame = frame;
		if (gain == 0.0)
		{
			++cycle.held;
			cycle.predelayAtLastHeldFrame = engine.predelaySamples;
		}
		else if (gain < 1.0)
		{
			if (cycle.held == 0 && gain < previous)
				++cycle.falling;
			else if (cycle.held > 0 && gain > previous)
				++cycle.rising;
			else
				ADD_FAILURE () << "fade went the wrong way at frame " << frame;
		}
		else if (cycle.held > 0)
			cycle.steadyAfter = cycle.steadyAfter && gain == 1.0;
		previous = gain;
	}
	cycle.predelayAfter = engine.predelaySamples;
	return cycle;
}

struct RateCase
{
	double rate;
	size_t falling, held, rising;
};
const RateCase kRateCases[] = {{44100.0, 6615, 11025, 2204}, {48000.0, 7199, 12000, 2400}};

/** A whole cycle from full level: fall, hold with the rebuild in its last
    frame, rise, then steady. */
void expectFullCycle (const FadeCycle& cycle, const RateCase& c)
{
	EXPECT_EQ (cycle.falling, c.falling) << c.rate;
	EXPECT_EQ (cycle.held, c.held) << c.rate;
	EXPECT_EQ (cycle.rising, c.rising) << c.rate;
	EXPECT_EQ (cycle.rebuildFrame, c.falling + c.held - 1) << c.rate;
	EXPECT_TRUE (cycle.steadyAfter) << c.rate;
}

TEST (RebuildFade, ActivationRunsOneFullCycle)
{
	for (const RateCase& c : kRateCases)
	{
		auto engine = makeProcessor (c.rate);
		const FadeCycle cycle = recordFade (*engine, c.falling + c.held + c.rising + 500);
		expectFullCycle (cycle, c);
		EXPECT_TRUE (engine->steady ()) << c.rate;
	}
}

TEST (RebuildFade, PredelayChangeWhileSteadyRebuildsInTheLastHeldFrame)
{
	for (const RateCase& c : kRateCases)
	{
		auto engine = makeProcessor (c.rate);
		finishRebuild (*engine);
		sendChange (*engine, kPredelayId, 0.8);
		ASSERT_TRUE (engine->rebuildPending);
		const FadeCycle cycle = recordFade (*engine, c.falling + c.held + c.rising + 500);
		expectFullCycle (cycle, c);
		// The new predelay arrives in the rebuild frame, at zero gain.
		EXPECT_EQ (cycle.predelayAtLastHeldFrame, cycle.predelayAfter) << c.rate;
		EXPECT_NE (cycle.predelayBefore, cycle.predelayAfter) << c.rate;
		EXPECT_EQ (cycle.predelayAfter,
		           static_cast<int32> (engine->samplesPerMs * engine->predelayMs + 0.5));
	}
}

TEST (RebuildFade, ChangeDuringFadeInFallsFromTheLevelReached)
{
	auto engine = makeProcessor (44100.0);
	recordFade (*engine, 6615 + 11025 + 1000);
	ASSERT_TRUE (engine->fadeInActive);
	const double reached = engine->fadeGain;
	ASSERT_GT (reached, 0.2);
	ASSERT_LT (reached, 0.8);

	sendChange (*engine, kRvbTimeId, 0.6);
	const FadeCycle cycle = recordFade (*engine, 1);
	EXPECT_FALSE (engine->fadeInActive);
	EXPECT_EQ (engine->fadeGain, reached - engine->fadeOutStep);
	const FadeCycle rest = recordFade (*engine, 3000 + 11025 + 2204 + 100);
	EXPECT_NEAR (double (cycle.falling + rest.falling), reached * 6615.0, 1.0);
	EXPECT_EQ (rest.held, 11025u);
	EXPECT_EQ (rest.rising, 2204u);
}

TEST (RebuildFade, ChangesDuringTheHoldJoinThePendingRebuild)
{
	auto engine = makeProcessor (44100.0);
	recordFade (*engine, 6615 + 5000);
	ASSERT_EQ (engine->fadeGain, 0.0);
	sendChange (*engine, kPredelayId, 0.3);
	const FadeCycle cycle = recordFade (*engine, 11025 + 2204 + 100);
	EXPECT_EQ (cycle.held, 11025u - 5000u);
	EXPECT_EQ (cycle.predelayAfter, static_cast<int32> (44.1 * engine->predelayMs + 0.5));
	EXPECT_TRUE (engine->steady ());
}

} // namespace
} // namespace Vst
} // namespace Steinberg
