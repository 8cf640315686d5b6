// setState/getState on the main thread while process runs on the audio
// thread: every saved state must be one the processor really held, never a
// mix of two. Built with ThreadSanitizer by the test script.
#include "engine/engineprobe.h"

#include "plugparams.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace Steinberg {
namespace Vst {
namespace {

constexpr int32 kNumLoadedStates = 8;
// Values the audio thread sends; none of them occurs in a loaded state or
// among the defaults.
const ParamValue kSentValues[] = {0.555, 0.605, 0.655, 0.705, 0.805, 0.855};

/** Loaded state n: values and reserved fields found in no other state. */
PlugParamBlock loadedState (int32 n)
{
	PlugParamBlock block;
	block.bypass = n % 4 == 3;
	for (int32 field = 0; field < 6; ++field)
		block.*kValueFields[field] = (n * 6 + field + 1) / 100.0;
	for (int32 i = 0; i < kNumReservedValues; ++i)
		block.reservedValues[i] = 1000.0 + 10.0 * n + i;
	for (int32 i = 0; i < kNumReservedFlags; ++i)
		block.reservedFlags[i] = (n >> i) & 1;
	return block;
}

bool wasSent (ParamValue value)
{
	return std::find (std::begin (kSentValues), std::end (kSentValues), value) !=
	       std::end (kSentValues);
}

/** The loaded state (or -1 for the defaults) whose reserved fields `saved`
    carries, if its values each come from that state or from the audio
    thread; otherwise -2. */
int32 originOf (const StateBytes& bytes)
{
	PlugParamBlock saved;
	if (bytes.size () != kPlugStateSize || readPlugState (saved, streamOf (bytes)) != kResultOk)
		return -2;
	for (int32 n = -1; n < kNumLoadedStates; ++n)
	{
		const PlugParamBlock origin = n < 0 ? PlugParamBlock {} : loadedState (n);
		if (!std::equal (std::begin (saved.reservedValues), std::end (saved.reservedValues),
		                 std::begin (origin.reservedValues)) ||
		    !std::equal (std::begin (saved.reservedFlags), std::end (saved.reservedFlags),
		                 std::begin (origin.reservedFlags)))
			continue;
		for (auto field : kValueFields)
			if (saved.*field != origin.*field && !wasSent (saved.*field))
				return -2;
		return n;
	}
	return -2;
}

/** The audio thread: random parameter queues with values from kSentValues,
    small 64-bit blocks. */
class AudioThread
{
public:
	explicit AudioThread (IAudioProcessor& processor)
	: processor (processor), buffers (32), thread ([this] { run (); })
	{
	}
	~AudioThread () { stopAndJoin (); }

	void stopAndJoin ()
	{
		stop = true;
		if (thread.joinable ())
			thread.join ();
	}
	size_t blocksDone () const { return blocks; }

private:
	void run ()
	{
		std::mt19937 random (77);
		std::uniform_int_distribution<int32> queueCount (0, 3);
		std::uniform_int_distribution<int32> tag (0, 7);
		std::uniform_int_distribution<size_t> value (0, std::size (kSentValues) - 1);
		std::uniform_real_distribution<double> sample (-0.5, 0.5);
		while (!stop)
		{
			changes.clear ();
			for (int32 q = queueCount (random); q > 0; --q)
			{
				const auto id = static_cast<ParamID> (tag (random));
				changes.addPoint (id, 0, kSentValues[value (random)]);
				const ParamValue last = id == kBypassId ? 0.0 : kSentValues[value (random)];
				changes.addPoint (id, 16, last);
			}
			for (int32 i = 0; i < 32; ++i)
				buffers.input (0)[i] = buffers.input (1)[i] = sample (random);
			processor.process (buffers.prepare (32, &changes));
			++blocks;
		}
	}

	IAudioProcessor& processor;
	velune::hostkit::StereoProcessBuffers<double> buffers;
	velune::hostkit::ParameterChanges changes;
	std::atomic<bool> stop {false};
	std::atomic<size_t> blocks {0};
	std::thread thread;
};

TEST (StateHandOver, SavedStatesAreNeverAMixOfTwo)
{
	using Clock = std::chrono::steady_clock;
	auto processor = makeProcessor (8000.0);
	StateBytes loaded[kNumLoadedStates];
	for (int32 n = 0; n < kNumLoadedStates; ++n)
		loaded[n] = stateBytes (loadedState (n));
	StateBytes truncated = loaded[0];
	truncated.resize (100);

	std::mt19937 random (78);
	std::uniform_int_distribution<int32> pick (0, kNumLoadedStates - 1);
	size_t saves = 0;
	size_t badSaves = 0;
	size_t wrongOrigin = 0;

	AudioThread audio (*processor);
	const auto end = Clock::now () + std::chrono::seconds (2);
	while (Clock::now () < end || saves < 20000 || audio.blocksDone () < 2000)
	{
		const int32 n = pick (random);
		ASSERT_EQ (processor->setState (streamOf (loaded[n])), kResultOk);
		// A save right after a load carries that load's reserved fields.
		const int32 origin = originOf (savedState (*processor));
		badSaves += origin == -2;
		wrongOrigin += origin != n;
		// A refused load changes nothing.
		EXPECT_EQ (processor->setState (streamOf (truncated)), kResultFalse);
		for (int32 extra = pick (random) % 3; extra >= 0; --extra)
		{
			const int32 later = originOf (savedState (*processor));
			badSaves += later == -2;
			wrongOrigin += later != n;
		}
		++saves;
	}
	audio.stopAndJoin ();

	EXPECT_EQ (badSaves, 0u);
	EXPECT_EQ (wrongOrigin, 0u);
	EXPECT_GE (originOf (savedState (*processor)), 0);
	EXPECT_GE (audio.blocksDone (), 2000u);
}

} // namespace
} // namespace Vst
} // namespace Steinberg
