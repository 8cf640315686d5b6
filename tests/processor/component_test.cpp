// PlugProcessor towards the host: buses, sample sizes, set-up, activation,
// tail and the component state.
#include "engine/engineprobe.h"

#include "plugcids.h"
#include "plugparams.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

namespace Steinberg {
namespace Vst {
namespace {

TEST (Component, InitializeAddsTheStereoBusesOnce)
{
	HostApplication host;
	auto processor = owned (new EngineProbe);
	ASSERT_EQ (processor->initialize (&host), kResultOk);
	EXPECT_EQ (processor->initialize (&host), kResultFalse);
	for (BusDirection direction : {kInput, kOutput})
	{
		ASSERT_EQ (processor->getBusCount (kAudio, direction), 1);
		EXPECT_EQ (processor->getBusCount (kEvent, direction), 0);
		BusInfo info {};
		ASSERT_EQ (processor->getBusInfo (kAudio, direction, 0, info), kResultTrue);
		EXPECT_EQ (info.channelCount, 2);
		EXPECT_EQ (info.busType, kMain);
		EXPECT_EQ (info.flags, static_cast<uint32> (BusInfo::kDefaultActive));
		const std::u16string name (reinterpret_cast<const char16_t*> (info.name));
		EXPECT_EQ (name, direction == kInput ? u"AudioInput" : u"AudioOutput");
	}
	TUID controller {};
	EXPECT_EQ (processor->getControllerClassId (controller), kResultTrue);
	EXPECT_TRUE (FUID::fromTUID (controller) == kPlugControllerUID);
	EXPECT_EQ (processor->setProcessing (true), kNotImplemented);
	EXPECT_EQ (processor->terminate (), kResultOk);
}

TEST (Component, BusArrangementsNeedTwoChannelsFirst)
{
	using namespace SpeakerArr;
	struct Case
	{
		const char* name;
		std::vector<SpeakerArrangement> inputs, outputs;
		tresult result;
	};
	const Case cases[] = {
	    {"stereo", {kStereo}, {kStereo}, kResultTrue},
	    {"two other speakers", {kStereoSurround}, {kStereoCenter}, kResultTrue},
	    {"mono input", {kMono}, {kStereo}, kResultFalse},
	    {"5.1 output", {kStereo}, {k51}, kResultFalse},
	    {"empty input", {kEmpty}, {kStereo}, kResultFalse},
	    {"empty output", {kStereo}, {kEmpty}, kResultFalse},
	    {"second input bus", {kStereo, kStereo}, {kStereo}, kResultFalse}, // the base refuses
	    {"none", {}, {}, kResultTrue},                                      // the base's answer
	};
	for (const Case& c : cases)
	{
		auto processor = makeProcessor (44100.0, {}, false);
		std::vector<SpeakerArrangement> inputs = c.inputs;
		std::vector<SpeakerArrangement> outputs = c.outputs;
		EXPECT_EQ (processor->setBusArrangements (inputs.data (), int32 (inputs.size ()),
		                                          outputs.data (), int32 (outputs.size ())),
		           c.result)
		    << c.name;
		SpeakerArrangement input = 0;
		SpeakerArrangement output = 0;
		processor->getBusArrangement (kInput, 0, input);
		processor->getBusArrangement (kOutput, 0, output);
		const bool taken = c.result == kResultTrue && !inputs.empty ();
		EXPECT_EQ (input, taken ? inputs[0] : kStereo) << c.name;
		EXPECT_EQ (output, taken ? outputs[0] : kStereo) << c.name;
	}
}

TEST (Component, SampleSizesAndLatency)
{
	auto processor = makeProcessor (44100.0, {}, false);
	EXPECT_EQ (processor->canProcessSampleSize (kSample32), kResultTrue);
	EXPECT_EQ (processor->canProcessSampleSize (kSample64), kResultTrue);
	EXPECT_EQ (processor->canProcessSampleSize (2), kResultFalse);
	EXPECT_EQ (processor->canProcessSampleSize (-1), kResultFalse);
	EXPECT_EQ (processor->getLatencySamples (), 0u);

	ProcessSetup badSize {kRealtime, 2, 512, 48000.0};
	EXPECT_EQ (processor->setupProcessing (badSize), kResultFalse);
	EXPECT_EQ (processor->sampleRate, 48000.0); // taken before the base refuses
}

TEST (Component, TailIsReverbTimePlusHalfASecond)
{
	auto fresh = makeProcessor (44100.0, {}, false);
	auto initialized = owned (new EngineProbe);
	initialized->initialize (nullptr);
	EXPECT_EQ (initialized->getTailSamples (), 22050u);
	EXPECT_EQ (makeProcessor (44100.0)->getTailSamples (), 37485u);

	PlugParamBlock longest;
	longest.rvbTimeNorm = 1.0;
	EXPECT_EQ (makeProcessor (48000.0, longest)->getTailSamples (), 81600u);
	EXPECT_EQ (makeProcessor (48000.0, longest, false)->getTailSamples (), 81600u);
}

TEST (Component, HugeRateIsRefusedAtActivationAndLimitsTheTail)
{
	// Steady first, so that the next update finds no rebuild pending.
	auto processor = makeProcessor (44100.0);
	finishRebuild (*processor);
	ASSERT_EQ (processor->setActive (false), kResultOk);
	ProcessSetup setup {kRealtime, kSample64, 512, 1e12};
	ASSERT_EQ (processor->setupProcessing (setup), kResultOk);
	EXPECT_EQ (processor->setActive (true), kOutOfMemory);

	sendChange (*processor, kLevelId, 0.5);
	EXPECT_EQ (processor->setState (streamOf (defaultStateBytes ())), kResultOk);
	const Stereo<double> input = noise (100, 71);
	EXPECT_TRUE (render (*processor, input) == input);
	EXPECT_EQ (processor->getTailSamples (), kInfiniteTail);
}

TEST (Component, ReactivationStartsAfresh)
{
	const Stereo<double> input = noise (6000, 51);
	auto reactivated = makeProcessor (22050.0);
	render (*reactivated, input);
	ASSERT_EQ (reactivated->setActive (false), kResultOk);
	ASSERT_EQ (reactivated->setActive (true), kResultOk);
	ASSERT_EQ (reactivated->setActive (true), kResultOk); // twice: prepares again
	auto fresh = makeProcessor (22050.0);
	EXPECT_TRUE (render (*reactivated, input) == render (*fresh, input));
}

TEST (ComponentState, FreshProcessorSavesTheDefaultState)
{
	auto constructed = owned (new EngineProbe);
	EXPECT_EQ (savedState (*constructed), defaultStateBytes ());
	EXPECT_EQ (savedState (*makeProcessor (44100.0, {}, false)), defaultStateBytes ());
	EXPECT_EQ (savedState (*makeProcessor (44100.0)), defaultStateBytes ());
}

PlugParamBlock loadedBlock ()
{
	PlugParamBlock block;
	block.bypass = true;
	block.levelNorm = 0.3;
	block.mixNorm = 1.0;
	block.predelayNorm = 0.1;
	block.rvbTimeNorm = 0.9;
	block.diffusionNorm = 0.0;
	block.lpCutNorm = 0.2;
	block.reservedValues[0] = -12.5;
	block.reservedValues[5] = 1e10;
	block.reservedFlags[1] = true;
	return block;
}

TEST (ComponentState, LoadedStateIsSavedBackUnchanged)
{
	for (bool active : {false, true})
	{
		auto processor = makeProcessor (44100.0, {}, active);
		ASSERT_EQ (processor->setState (streamOf (stateBytes (loadedBlock ()))), kResultOk);
		EXPECT_EQ (savedState (*processor), stateBytes (loadedBlock ())) << active;
		render (*processor, Stereo<double> (64));
		EXPECT_EQ (savedState (*processor), stateBytes (loadedBlock ())) << active;
	}
}

TEST (ComponentState, LoadWhileActiveTakesEffectAtTheNextProcess)
{
	auto processor = makeProcessor (44100.0);
	finishRebuild (*processor);
	ASSERT_EQ (processor->setState (streamOf (stateBytes (loadedBlock ()))), kResultOk);
	EXPECT_FALSE (processor->rebuildPending); // the audio thread's engine is untouched
	EXPECT_EQ (processor->mixTarget, 0.5);

	const Stereo<double> input = noise (64, 61);
	EXPECT_TRUE (render (*processor, input) == input); // Bypass arrived
	EXPECT_TRUE (processor->rebuildPending);
	EXPECT_EQ (processor->mixTarget, 1.0);
	EXPECT_EQ (processor->diffusionTarget, 0.0);
}

TEST (ComponentState, LoadBeforeDeactivationOrReactivationIsKept)
{
	for (bool deactivate : {true, false})
	{
		auto processor = makeProcessor (44100.0);
		ASSERT_EQ (processor->setState (streamOf (stateBytes (loadedBlock ()))), kResultOk);
		if (deactivate)
		{
			ASSERT_EQ (processor->setActive (false), kResultOk);
			EXPECT_EQ (savedState (*processor), stateBytes (loadedBlock ()));
		}
		ASSERT_EQ (processor->setActive (true), kResultOk);
		EXPECT_EQ (savedState (*processor), stateBytes (loadedBlock ())) << deactivate;
		EXPECT_EQ (processor->mixCurrent, 1.0) << deactivate;
	}
}

TEST (ComponentState, TruncatedStateIsRefusedAndChangesNothing)
{
	for (bool active : {false, true})
	{
		auto processor = makeProcessor (44100.0, loadedBlock (), active);
		StateBytes truncated = stateBytes (PlugParamBlock {});
		truncated.pop_back ();
		EXPECT_EQ (processor->setState (streamOf (truncated)), kResultFalse);
		EXPECT_EQ (processor->setState (nullptr), kResultFalse);
		render (*processor, Stereo<double> (64));
		EXPECT_EQ (savedState (*processor), stateBytes (loadedBlock ())) << active;
		EXPECT_EQ (processor->mixTarget, 1.0);
	}
}

TEST (ComponentState, ChangesFromProcessAreSaved)
{
	auto processor = makeProcessor (44100.0, loadedBlock ());
	sendChange (*processor, kLevelId, 0.625);
	PlugParamBlock expected = loadedBlock ();
	expected.levelNorm = 0.625;
	EXPECT_EQ (savedState (*processor), stateBytes (expected));
}

} // namespace
} // namespace Vst
} // namespace Steinberg
