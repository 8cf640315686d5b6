// process(): parameter intake, Bypass, and calls that must not touch audio.
#include "engine/engineprobe.h"

#include "plugparams.h"

#include <cmath>

namespace Steinberg {
namespace Vst {
namespace {

using velune::hostkit::ParameterChanges;
using velune::hostkit::StereoProcessBuffers;

TEST (ParameterIntake, LastPointOfAQueueHoldsForTheWholeBlock)
{
	const Stereo<double> input = noise (3000, 4);
	ParameterChanges threePoints;
	threePoints.addPoint (kLevelId, 0, 0.2);
	threePoints.addPoint (kLevelId, 100, 0.9);
	threePoints.addPoint (kLevelId, 200, 0.4);
	threePoints.addPoint (kMixId, 0, 1.0);
	threePoints.addPoint (kMixId, 50, 0.3);
	ParameterChanges lastOnly;
	lastOnly.addPoint (kLevelId, 0, 0.4);
	lastOnly.addPoint (kMixId, 0, 0.3);

	auto a = makeProcessor (8000.0);
	auto b = makeProcessor (8000.0);
	EXPECT_TRUE (render (*a, input, {3000}, &threePoints) == render (*b, input, {3000}, &lastOnly));
	EXPECT_EQ (a->params.levelNorm, 0.4);
	EXPECT_EQ (a->params.mixNorm, 0.3);
}

TEST (ParameterIntake, BypassTurnsOnAboveOneHalf)
{
	struct Case
	{
		ParamValue value;
		bool on;
	};
	for (const Case& c : {Case {0.5, false}, Case {0.0, false}, Case {-3.0, false},
	                      Case {std::nextafter (0.5, 1.0), true}, Case {0.5000001, true},
	                      Case {1.0, true}, Case {std::nan (""), false}})
	{
		auto processor = makeProcessor (44100.0);
		sendChange (*processor, kBypassId, c.value);
		EXPECT_EQ (processor->params.bypass, c.on) << c.value;
		EXPECT_EQ (savedState (*processor)[8], c.on ? 1 : 0) << c.value;
	}
}

TEST (ParameterIntake, ValuesAreStoredAsReceived)
{
	auto processor = makeProcessor (44100.0);
	ParameterChanges changes;
	const ParamValue sent[] = {1.5, -0.25, 7.0, 0.3, -1e300, 0.999};
	for (ParamID id = kLevelId; id <= kLPCutId; ++id)
		changes.addPoint (id, 0, sent[id - 1]);
	render (*processor, Stereo<double> (16), {16}, &changes);

	PlugParamBlock expected;
	expected.levelNorm = 1.5;
	expected.mixNorm = -0.25;
	expected.predelayNorm = 7.0;
	expected.rvbTimeNorm = 0.3;
	expected.diffusionNorm = -1e300;
	expected.lpCutNorm = 0.999;
	EXPECT_EQ (savedState (*processor), stateBytes (expected));
}

TEST (ParameterIntake, EveryQueueRunsTheEngineUpdateWhateverItsTag)
{
	// Before any update the reverb time is 0, so the tail is half a second;
	// an update, even one that stores nothing, sets it from the block.
	ParameterChanges unknownTag;
	unknownTag.addPoint (7, 0, 0.9);
	ParameterChanges emptyQueue;
	int32 index = 0;
	emptyQueue.addParameterData (kRvbTimeId, index);
	ParameterChanges noQueues;

	struct Case
	{
		const char* name;
		ParameterChanges* changes;
		uint32 tail;
	};
	for (const Case& c : {Case {"tag 7", &unknownTag, 37485}, Case {"no points", &emptyQueue, 37485},
	                      Case {"no queues", &noQueues, 22050}, Case {"no changes", nullptr, 22050}})
	{
		auto processor = owned (new EngineProbe);
		processor->initialize (nullptr);
		ASSERT_EQ (processor->getTailSamples (), 22050u);
		render (*processor, Stereo<double> (8), {8}, c.changes);
		EXPECT_EQ (processor->getTailSamples (), c.tail) << c.name;
		EXPECT_EQ (savedState (*processor), defaultStateBytes ()) << c.name;
	}
}

/** Ways of calling process that must take the parameter changes but touch
    no audio. */
struct SilentCall
{
	const char* name;
	void (*spoil) (ProcessData& data);
};
const SilentCall kSilentCalls[] = {
    {"no samples", [] (ProcessData& data) { data.numSamples = 0; }},
    {"negative samples", [] (ProcessData& data) { data.numSamples = -5; }},
    {"no input bus", [] (ProcessData& data) { data.numInputs = 0; }},
    {"no output bus", [] (ProcessData& data) { data.numOutputs = 0; }},
    {"null inputs", [] (ProcessData& data) { data.inputs = nullptr; }},
    {"null outputs", [] (ProcessData& data) { data.outputs = nullptr; }},
    {"mono input", [] (ProcessData& data) { data.inputs[0].numChannels = 1; }},
    {"mono output", [] (ProcessData& data) { data.outputs[0].numChannels = 1; }},
    {"null channel array", [] (ProcessData& data) { data.inputs[0].channelBuffers64 = nullptr; }},
    {"null right input", [] (ProcessData& data) { data.inputs[0].channelBuffers64[1] = nullptr; }},
    {"null left output", [] (ProcessData& data) { data.outputs[0].channelBuffers64[0] = nullptr; }},
};

/** A 64-frame call on private copies of the buses and channel arrays,
    spoiled as `call` says. Inputs hold 0.25, outputs -7. */
struct SpoiledCall
{
	SpoiledCall (const SilentCall& call, IParameterChanges* changes = nullptr)
	{
		for (int32 ch = 0; ch < 2; ++ch)
		{
			inputs[ch] = std::fill_n (buffers.input (ch), 64, 0.25) - 64;
			outputs[ch] = std::fill_n (buffers.output (ch), 64, -7.0) - 64;
		}
		data = buffers.prepare (64, changes);
		inputBus = data.inputs[0];
		outputBus = data.outputs[0];
		inputBus.channelBuffers64 = inputs;
		outputBus.channelBuffers64 = outputs;
		data.inputs = &inputBus;
		data.outputs = &outputBus;
		call.spoil (data);
	}
	bool outputsUntouched ()
	{
		return std::count (buffers.output (0), buffers.output (0) + 64, -7.0) == 64 &&
		       std::count (buffers.output (1), buffers.output (1) + 64, -7.0) == 64;
	}

	StereoProcessBuffers<double> buffers {64};
	Sample64* inputs[2] = {};
	Sample64* outputs[2] = {};
	AudioBusBuffers inputBus;
	AudioBusBuffers outputBus;
	ProcessData data;
};

TEST (NoAudioCalls, TouchNoAudioAndNoEngineState)
{
	const Stereo<double> before = noise (4000, 12); // past the start-up rebuild
	const Stereo<double> after = noise (2000, 13);
	for (bool bypassed : {false, true})
		for (const SilentCall& call : kSilentCalls)
		{
			PlugParamBlock state;
			state.bypass = bypassed;
			auto processor = makeProcessor (8000.0, state);
			auto reference = makeProcessor (8000.0, state);
			render (*processor, before);
			render (*reference, before);

			SpoiledCall spoiled (call);
			EXPECT_EQ (processor->process (spoiled.data), kResultOk) << call.name;
			EXPECT_TRUE (spoiled.outputsUntouched ()) << call.name;
			EXPECT_TRUE (render (*processor, after) == render (*reference, after))
			    << call.name << (bypassed ? ", bypassed" : "");
		}
}

TEST (NoAudioCalls, StillTakeParameterChanges)
{
	for (const SilentCall& call : kSilentCalls)
	{
		auto processor = makeProcessor (44100.0);
		ParameterChanges changes;
		changes.addPoint (kMixId, 0, 0.125);
		SpoiledCall spoiled (call, &changes);
		EXPECT_EQ (processor->process (spoiled.data), kResultOk) << call.name;
		EXPECT_EQ (processor->params.mixNorm, 0.125) << call.name;
		EXPECT_EQ (processor->mixTarget, 0.125) << call.name;
	}
}

template <typename Sample>
class BypassTest : public ::testing::Test
{
};
using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (BypassTest, SampleTypes);

TYPED_TEST (BypassTest, SeparateBuffersGetABitExactCopy)
{
	using Sample = TypeParam;
	PlugParamBlock bypassed;
	bypassed.bypass = true;
	// The copy takes the width of the call, whatever size was set up.
	for (int32 setupSize : {kSample32, kSample64})
	{
		auto processor = makeProcessor (44100.0, bypassed, true, setupSize);
		Stereo<Sample> input = noise<Sample> (5000, 21);
		input.left[17] = std::numeric_limits<Sample>::denorm_min ();
		input.right[18] = -0.0;
		input.right[19] = std::numeric_limits<Sample>::quiet_NaN ();
		const Stereo<Sample> output = render (*processor, input, {5000});
		EXPECT_EQ (std::memcmp (output.left.data (), input.left.data (), 5000 * sizeof (Sample)), 0);
		EXPECT_EQ (std::memcmp (output.right.data (), input.right.data (), 5000 * sizeof (Sample)),
		           0);
	}
}

TYPED_TEST (BypassTest, InPlaceBuffersAreLeftAlone)
{
	using Sample = TypeParam;
	PlugParamBlock bypassed;
	bypassed.bypass = true;
	auto processor = makeProcessor (44100.0, bypassed);
	StereoProcessBuffers<Sample> buffers (256, true);
	const Stereo<Sample> input = noise<Sample> (256, 22);
	std::copy (input.left.begin (), input.left.end (), buffers.input (0));
	std::copy (input.right.begin (), input.right.end (), buffers.input (1));
	EXPECT_EQ (processor->process (buffers.prepare (256)), kResultOk);
	EXPECT_TRUE (std::equal (input.left.begin (), input.left.end (), buffers.output (0)));
	EXPECT_TRUE (std::equal (input.right.begin (), input.right.end (), buffers.output (1)));
}

TEST (Bypass, ReleasingItResumesTheTail)
{
	PlugParamBlock wetOnly;
	wetOnly.mixNorm = 1.0;
	auto processor = makeProcessor (44100.0, wetOnly);
	auto reference = makeProcessor (44100.0, wetOnly);
	const Stereo<double> start = noise (25000, 31);
	render (*processor, start);
	render (*reference, start);

	ParameterChanges on;
	on.addPoint (kBypassId, 0, 1.0);
	const Stereo<double> duringBypass = noise (3000, 32);
	EXPECT_TRUE (render (*processor, duringBypass, {512}, &on) == duringBypass);

	ParameterChanges off;
	off.addPoint (kBypassId, 0, 0.0);
	const Stereo<double> silence (8000);
	const Stereo<double> tail = render (*processor, silence, {512}, &off);
	EXPECT_TRUE (tail == render (*reference, silence));
	double energy = 0.0;
	for (double sample : tail.left)
		energy += sample * sample;
	EXPECT_GT (energy, 1.0);
}

TEST (PassThrough, WithoutEngineBuffersTheInputIsCopied)
{
	struct Case
	{
		const char* name;
		double rate;
		bool activate;
	};
	for (const Case& c : {Case {"never activated", 44100.0, false},
	                      Case {"allocation refused", 1e9, true}})
	{
		auto processor = makeProcessor (c.rate, {}, false);
		if (c.activate)
			EXPECT_EQ (processor->setActive (true), kOutOfMemory) << c.name;
		const Stereo<double> input = noise (1000, 41);
		EXPECT_TRUE (render (*processor, input) == input) << c.name;
		velune::hostkit::ParameterChanges changes;
		changes.addPoint (kRvbTimeId, 0, 0.9);
		changes.addPoint (kPredelayId, 0, 0.9);
		EXPECT_TRUE (render (*processor, input, {100}, &changes) == input) << c.name;
	}
}

TEST (PassThrough, ActivationWorksAgainAfterARefusal)
{
	auto processor = makeProcessor (1e9, {}, false);
	ASSERT_EQ (processor->setActive (true), kOutOfMemory);
	ProcessSetup setup {kRealtime, kSample64, 4096, 44100.0};
	ASSERT_EQ (processor->setupProcessing (setup), kResultOk);
	ASSERT_EQ (processor->setActive (true), kResultOk);
	auto reference = makeProcessor (44100.0);
	const Stereo<double> input = noise (3000, 42);
	EXPECT_TRUE (render (*processor, input) == render (*reference, input));
}

} // namespace
} // namespace Vst
} // namespace Steinberg
