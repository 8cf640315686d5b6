// Renders through the CLAP module: the reference renders bit for bit (within the other
// maths library's bounds where that applies, as the engine's own test), and any automation,
// mid-block and in flushes, exactly as the VST 3 plug-in renders the same changes, in 32
// and 64 bits, with the host's buffers apart, shared or crossed.
#include "clapfixture.h"

#include "engine/referencescenarios.h"
#include "engine/stereosignal.h"
#include "parameterchanges.h"
#include "plugparams.h"
#include "processbuffers.h"
#include "state/statebytes.h"

#include <algorithm>
#include <random>

namespace velune {
namespace testing {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

std::string stringOf (const StateBytes& bytes)
{
	return std::string (bytes.begin (), bytes.end ());
}

std::string savedState (IComponent& component)
{
	auto stream = owned (new MemoryStream);
	EXPECT_EQ (component.getState (stream), kResultOk);
	return stringOf (bytesIn (*stream));
}

template <typename Sample>
std::vector<double> renderThroughClap (const ClapModule& module, const Scenario& scenario)
{
	ClapTestHost host;
	ClapInstance instance (module, host);
	EXPECT_TRUE (instance.isReady ());
	EXPECT_TRUE (instance.loadState (stringOf (stateBytes (scenario.state))));
	const int32 largest = *std::max_element (scenario.blockSizes.begin (), scenario.blockSizes.end ());
	EXPECT_TRUE (instance.activate (scenario.sampleRate, static_cast<uint32_t> (largest)));
	EXPECT_TRUE (instance.startProcessing ());
	ClapBuffers<Sample> buffers (static_cast<uint32_t> (largest));
	InputEventList in;
	OutputEventList out;
	auto output = renderScenario<Sample> (scenario, [&] (ScenarioBlock<Sample>& block) {
		std::copy_n (block.inputs[0], block.frames, buffers.input (0));
		std::copy_n (block.inputs[1], block.frames, buffers.input (1));
		// the host's events in time order, as CLAP has them
		std::vector<BlockPoint> points = block.points;
		std::stable_sort (points.begin (), points.end (),
		                  [] (const BlockPoint& a, const BlockPoint& b) { return a.offset < b.offset; });
		in.clear ();
		for (const BlockPoint& point : points)
			in.addValue (static_cast<uint32_t> (point.offset), point.tag, point.value);
		EXPECT_EQ (instance.process (buffers, static_cast<uint32_t> (block.frames), in, out),
		           clap::kProcessContinue);
		std::copy_n (buffers.output (0), block.frames, block.outputs[0]);
		std::copy_n (buffers.output (1), block.frames, block.outputs[1]);
	});
	EXPECT_TRUE (host.threadViolations ().empty ());
	return output;
}

using ClapRender = ClapModuleTest;

TEST_F (ClapRender, TheReferenceRendersThroughClapAreTheEnginesReferences)
{
	Fingerprints prints;
	for (const Scenario& scenario : referenceScenarios ())
	{
		const auto output = scenario.sampleSize == kSample64 ? renderThroughClap<double> (*module, scenario)
		                                                     : renderThroughClap<float> (*module, scenario);
		prints.emplace_back (scenario.name, fingerprintOf (scenario, output));
	}
	expectReferences (prints);
}

/** A random session of automation: blocks of random sizes, each with a few value events at
    random frames (several for one parameter now and then), and now and then a flush of
    events between two blocks. */
struct AutomationBlock
{
	uint32_t frames;
	std::vector<BlockPoint> points;  // in time order
	std::vector<BlockPoint> flushed;  // after the block
};

std::vector<AutomationBlock> randomAutomation (unsigned seed, uint32_t maxFrames, int blocks)
{
	std::mt19937 random (seed);
	auto between = [&] (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); };
	auto point = [&] (int32 offset) {
		const auto id = static_cast<ParamID> (between (0, kNumPlugParams - 1));
		const double value = id == kBypassId ? (between (0, 5) == 0 ? 1.0 : 0.0)
		                                     : std::uniform_real_distribution<double> (0.0, 1.0) (random);
		return BlockPoint {offset, id, value};
	};
	std::vector<AutomationBlock> session;
	for (int block = 0; block < blocks; ++block)
	{
		AutomationBlock next {static_cast<uint32_t> (between (1, static_cast<int> (maxFrames))), {}, {}};
		for (int count = between (0, 5); count > 0; --count)
			next.points.push_back (point (between (0, static_cast<int> (next.frames) - 1)));
		if (!next.points.empty () && between (0, 3) == 0)
			next.points.push_back ({next.points.back ().offset, next.points.back ().tag, 0.25});
		std::stable_sort (next.points.begin (), next.points.end (),
		                  [] (const BlockPoint& a, const BlockPoint& b) { return a.offset < b.offset; });
		if (between (0, 6) == 0)
			next.flushed.push_back (point (0));
		session.push_back (next);
	}
	return session;
}

template <typename Sample>
void expectClapRendersAsVst3 (const ClapModule& module, BufferLayout layout, unsigned seed)
{
	constexpr uint32_t kMaxFrames = 700;
	constexpr double kRate = 48000.0;
	const std::vector<AutomationBlock> session = randomAutomation (seed, kMaxFrames, 240);
	const Stereo<double> input = noise (kMaxFrames * session.size (), seed);

	ClapTestHost host;
	ClapInstance clap (module, host);
	ASSERT_TRUE (clap.isReady ());
	ASSERT_TRUE (clap.activate (kRate, kMaxFrames));
	ASSERT_TRUE (clap.startProcessing ());
	ClapBuffers<Sample> clapBuffers (kMaxFrames, layout);
	InputEventList in;
	OutputEventList out;

	Vst3Plugin vst3;
	ProcessSetup setup {kRealtime, hostkit::StereoProcessBuffers<Sample>::kSampleSize, kMaxFrames, kRate};
	ASSERT_EQ (vst3->setupStereo (setup), kResultOk);
	ASSERT_EQ (vst3->activate (), kResultOk);
	hostkit::StereoProcessBuffers<Sample> vst3Buffers (kMaxFrames);
	hostkit::ParameterChanges changes;

	size_t position = 0;
	for (size_t index = 0; index < session.size (); ++index)
	{
		const AutomationBlock& block = session[index];
		in.clear ();
		changes.clear ();
		for (const BlockPoint& point : block.points)
		{
			in.addValue (static_cast<uint32_t> (point.offset), point.tag, point.value);
			changes.addPoint (point.tag, point.offset, point.value);
		}
		for (uint32_t n = 0; n < block.frames; ++n)
		{
			clapBuffers.input (0)[n] = vst3Buffers.input (0)[n] = static_cast<Sample> (input.left[position + n]);
			clapBuffers.input (1)[n] = vst3Buffers.input (1)[n] = static_cast<Sample> (input.right[position + n]);
		}
		ASSERT_EQ (clap.process (clapBuffers, block.frames, in, out), clap::kProcessContinue);
		ASSERT_EQ (vst3->processor ()->process (vst3Buffers.prepare (static_cast<int32> (block.frames), &changes)),
		           kResultOk);
		for (uint32_t n = 0; n < block.frames; ++n)
			for (int32 channel = 0; channel < 2; ++channel)
				ASSERT_EQ (clapBuffers.output (channel)[n], vst3Buffers.output (channel)[n])
				    << "block " << index << ", frame " << n << ", channel " << channel;
		if (!block.flushed.empty ())
		{
			in.clear ();
			changes.clear ();
			for (const BlockPoint& point : block.flushed)
			{
				in.addValue (0, point.tag, point.value);
				changes.addPoint (point.tag, 0, point.value);
			}
			clap.flush (in, out);
			ASSERT_EQ (vst3->processor ()->process (vst3Buffers.prepare (0, &changes)), kResultOk);
		}
		position += block.frames;
	}
	EXPECT_TRUE (out.events.empty ()) << "the plug-in sends only what its editor changes";
	EXPECT_EQ (clap.saveState (), savedState (*vst3->component ()));
	EXPECT_TRUE (host.threadViolations ().empty ());
}

TEST_F (ClapRender, MidBlockAutomationAndFlushesRenderAsTheVst3PluginRendersThem)
{
	struct Case
	{
		const char* name;
		bool wide;
		BufferLayout layout;
	};
	const Case cases[] = {{"64-bit, buffers apart", true, BufferLayout::separate},
	                      {"32-bit, buffers apart", false, BufferLayout::separate},
	                      {"64-bit, in place", true, BufferLayout::inPlace},
	                      {"32-bit, in place", false, BufferLayout::inPlace},
	                      {"32-bit, crossed", false, BufferLayout::crossed}};
	unsigned seed = 11;
	for (const Case& test : cases)
	{
		SCOPED_TRACE (test.name);
		if (test.wide)
			expectClapRendersAsVst3<double> (*module, test.layout, ++seed);
		else
			expectClapRendersAsVst3<float> (*module, test.layout, ++seed);
	}
}

} // namespace
} // namespace testing
} // namespace velune
