// Reference renders: the engine's output for a handful of scenarios
// (referencescenarios.h), rendered through the processor and pinned bit for
// bit by tests/engine/references.txt.
//
// After a deliberate change of the sound, record new references with
//   VELUNE_RECORD_REFERENCES=1 build/release/tests/engine/engine_tests --gtest_filter='Reference*'
#include "engine/engineprobe.h"
#include "engine/referencescenarios.h"

#include <cstdlib>
#include <string>

namespace Steinberg {
namespace Vst {
namespace {

/** The output of a scenario through the processor, interleaved left/right, as doubles. */
template <typename Sample>
std::vector<double> renderScenario (const Scenario& scenario)
{
	auto processor = makeProcessor (scenario.sampleRate, scenario.state, true, scenario.sampleSize);
	const int32 largest = *std::max_element (scenario.blockSizes.begin (), scenario.blockSizes.end ());
	velune::hostkit::StereoProcessBuffers<Sample> buffers (largest);
	velune::hostkit::ParameterChanges changes;
	return renderScenario<Sample> (scenario, [&] (ScenarioBlock<Sample>& block) {
		std::copy_n (block.inputs[0], block.frames, buffers.input (0));
		std::copy_n (block.inputs[1], block.frames, buffers.input (1));
		changes.clear ();
		for (const BlockPoint& point : block.points)
			changes.addPoint (point.tag, point.offset, point.value);
		EXPECT_EQ (processor->process (buffers.prepare (block.frames, &changes)), kResultOk);
		std::copy_n (buffers.output (0), block.frames, block.outputs[0]);
		std::copy_n (buffers.output (1), block.frames, block.outputs[1]);
	});
}

std::vector<double> renderScenario (const Scenario& scenario)
{
	return scenario.sampleSize == kSample64 ? renderScenario<double> (scenario)
	                                        : renderScenario<float> (scenario);
}

bool recording ()
{
	const char* value = std::getenv ("VELUNE_RECORD_REFERENCES");
	return value && *value && std::string (value) != "0";
}

TEST (Reference, RendersAreUnchangedBitForBit)
{
	Fingerprints prints;
	for (const Scenario& scenario : referenceScenarios ())
		prints.emplace_back (scenario.name, fingerprintOf (scenario, renderScenario (scenario)));
	if (recording ())
	{
		writeReferences (prints);
		GTEST_SKIP () << "recorded " << prints.size () << " references in " << VELUNE_REFERENCE_FILE;
	}
	expectReferences (prints);
}

TEST (Reference, TheTwoWetChannelsDiffer)
{
	// Wet only, after the start-up rebuild: the left and right sums of the
	// pair differences are orthogonal, so the channels share about as much
	// energy as they differ in, never nearly all of it.
	const Stereo<double> wet = wetImpulseResponse (22050);
	double sumEnergy = 0.0, differenceEnergy = 0.0;
	for (size_t i = 0; i < wet.frames (); ++i)
	{
		sumEnergy += (wet.left[i] + wet.right[i]) * (wet.left[i] + wet.right[i]);
		differenceEnergy += (wet.left[i] - wet.right[i]) * (wet.left[i] - wet.right[i]);
	}
	EXPECT_GT (differenceEnergy, 0.2 * sumEnergy);
	EXPECT_GT (sumEnergy, 0.2 * differenceEnergy);
}

} // namespace
} // namespace Vst
} // namespace Steinberg
