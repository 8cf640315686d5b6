#include "plugprocessor.h"

#include "plugcids.h"
#include "plugparams.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <cmath>
#include <cstring>
#include <new>

namespace Steinberg {
namespace Vst {

// State hand-over. While the processor is active, process() owns the
// parameter block and the engine. setState() reads a state into a local
// block and posts it to the audio thread (loadedStates); process() takes the
// newest posted state before its parameter intake. After the intake,
// process() publishes a copy of the block (savedSnapshots) from which
// getState() writes. Both hand-overs are triple buffers: nothing waits,
// nothing allocates, and every state written is one the processor really
// held. A state posted but not yet taken by the audio thread is the one
// getState() writes, so a save right after a load saves what was loaded.
// While inactive, setState() and getState() work on the block directly.

PlugProcessor::PlugProcessor ()
{
	setControllerClass (kPlugControllerUID);
}

PlugProcessor::~PlugProcessor () = default;

FUnknown* PlugProcessor::createInstance (void* /*context*/)
{
	auto* processor = new (std::nothrow) PlugProcessor;
	return processor ? static_cast<IAudioProcessor*> (processor) : nullptr;
}

//--- IComponent ----------------------------------------------------------
tresult PLUGIN_API PlugProcessor::initialize (FUnknown* context)
{
	if (AudioEffect::initialize (context) != kResultOk)
		return kResultFalse;

	try
	{
		addAudioInput (STR16 ("AudioInput"), SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive);
		addAudioOutput (STR16 ("AudioOutput"), SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive);
	}
	catch (const std::bad_alloc&)
	{
		// Nothing half made stays: the host may try again.
		AudioEffect::terminate ();
		return kOutOfMemory;
	}

	sampleRate = 44100.0;
	setEngineStartValues ();
	return kResultOk;
}

tresult PLUGIN_API PlugProcessor::setActive (TBool state)
{
	// A state loaded while active and not yet taken by process() is applied
	// before the engine is prepared again or released.
	takeLoadedState ();
	if (state)
	{
		prepareEngine ();
		if (!engineReady ())
			return kOutOfMemory;
		restart ();
		lastStateTaken = statesSent;
		publishParams ();
		active = true;
	}
	else
	{
		active = false;
		releaseBuffers ();
	}
	return AudioEffect::setActive (state);
}

tresult PLUGIN_API PlugProcessor::setState (IBStream* state)
{
	PlugParamBlock loaded;
	const tresult result = readPlugState (loaded, state);
	if (!active)
	{
		if (result == kResultOk)
			params = loaded;
		applyParameterValues (false);
		return result;
	}
	if (result == kResultOk)
	{
		lastStateSent = loaded;
		NumberedParams& slot = loadedStates.writeSlot ();
		slot.params = loaded;
		slot.stateNumber = ++statesSent;
		loadedStates.publish ();
	}
	return result;
}

tresult PLUGIN_API PlugProcessor::getState (IBStream* state)
{
	if (!active)
		return writePlugState (params, state);

	savedSnapshots.fetch ();
	const NumberedParams& snapshot = savedSnapshots.readSlot ();
	const bool loadPending = snapshot.stateNumber != statesSent;
	return writePlugState (loadPending ? lastStateSent : snapshot.params, state);
}

//--- IAudioProcessor -----------------------------------------------------
tresult PLUGIN_API PlugProcessor::setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
                                                      SpeakerArrangement* outputs, int32 numOuts)
{
	auto isTwoChannels = [] (const SpeakerArrangement* arrangements) {
		return arrangements && SpeakerArr::getChannelCount (arrangements[0]) == 2;
	};
	if (numIns != 0 && !isTwoChannels (inputs))
		return kResultFalse;
	if (numOuts != 0 && !isTwoChannels (outputs))
		return kResultFalse;
	return AudioEffect::setBusArrangements (inputs, numIns, outputs, numOuts);
}

tresult PLUGIN_API PlugProcessor::canProcessSampleSize (int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultTrue
	                                                                         : kResultFalse;
}

uint32 PLUGIN_API PlugProcessor::getLatencySamples ()
{
	return 0;
}

tresult PLUGIN_API PlugProcessor::setupProcessing (ProcessSetup& setup)
{
	if (!std::isfinite (setup.sampleRate) || !(setup.sampleRate >= kMinSampleRate))
		return kResultFalse;
	sampleRate = setup.sampleRate;
	return AudioEffect::setupProcessing (setup);
}

uint32 PLUGIN_API PlugProcessor::getTailSamples ()
{
	const double tail =
	    (tailReverbTimeMs.load (std::memory_order_relaxed) * 0.001 + 0.5) * sampleRate;
	return tail < kInfiniteTail ? static_cast<uint32> (tail) : kInfiniteTail;
}

tresult PLUGIN_API PlugProcessor::process (ProcessData& data)
{
	takeLoadedState ();
	if (data.inputParameterChanges)
		takeParameterChanges (data.inputParameterChanges);
	publishParams ();

	if (data.numSamples <= 0 || !processesAudio (data))
		return kResultOk;

	if (params.bypass || !engineReady ())
		copyInputToOutput (data);
	else if (data.symbolicSampleSize == kSample64)
		processBlock (data.inputs[0].channelBuffers64, data.outputs[0].channelBuffers64,
		              data.numSamples);
	else
		processBlock (data.inputs[0].channelBuffers32, data.outputs[0].channelBuffers32,
		              data.numSamples);
	return kResultOk;
}

void PlugProcessor::restart ()
{
	takeLoadedState ();
	if (!engineReady ())
		return;
	restartEngine ();
	applyParameterValues (true);
}

//--- process helpers -------------------------------------------------------
void PlugProcessor::applyParameterValues (bool activating)
{
	updateEngineParameters (activating);
	tailReverbTimeMs.store (rvbTimeMs, std::memory_order_relaxed);
}

void PlugProcessor::takeLoadedState ()
{
	if (!loadedStates.fetch ())
		return;
	params = loadedStates.readSlot ().params;
	lastStateTaken = loadedStates.readSlot ().stateNumber;
	applyParameterValues (false);
}

void PlugProcessor::takeParameterChanges (IParameterChanges* changes)
{
	const int32 queueCount = changes->getParameterCount ();
	for (int32 index = 0; index < queueCount; ++index)
	{
		IParamValueQueue* queue = changes->getParameterData (index);
		if (!queue)
			continue;
		const int32 pointCount = queue->getPointCount ();
		const ParamID id = queue->getParameterId ();
		int32 sampleOffset = 0;
		ParamValue value = 0.0;
		if (id < kNumPlugParams && pointCount > 0 &&
		    queue->getPoint (pointCount - 1, sampleOffset, value) == kResultOk)
			setParamValue (params, id, value);
		applyParameterValues (false);
	}
}

void PlugProcessor::publishParams ()
{
	NumberedParams& slot = savedSnapshots.writeSlot ();
	slot.params = params;
	slot.stateNumber = lastStateTaken;
	savedSnapshots.publish ();
}

bool PlugProcessor::processesAudio (const ProcessData& data) const
{
	if (data.numInputs <= 0 || data.numOutputs <= 0 || !data.inputs || !data.outputs)
		return false;
	const bool wide = data.symbolicSampleSize == kSample64;
	auto hasStereoBuffers = [wide] (const AudioBusBuffers& bus) {
		if (bus.numChannels < 2)
			return false;
		if (wide)
			return bus.channelBuffers64 && bus.channelBuffers64[0] && bus.channelBuffers64[1];
		return bus.channelBuffers32 && bus.channelBuffers32[0] && bus.channelBuffers32[1];
	};
	return hasStereoBuffers (data.inputs[0]) && hasStereoBuffers (data.outputs[0]);
}

void PlugProcessor::copyInputToOutput (ProcessData& data)
{
	const bool wide = data.symbolicSampleSize == kSample64;
	const size_t sampleBytes = wide ? sizeof (Sample64) : sizeof (Sample32);
	const AudioBusBuffers& in = data.inputs[0];
	const AudioBusBuffers& out = data.outputs[0];
	const int32 channels = in.numChannels < out.numChannels ? in.numChannels : out.numChannels;
	for (int32 ch = 0; ch < channels; ++ch)
	{
		void* source = wide ? static_cast<void*> (in.channelBuffers64[ch])
		                    : static_cast<void*> (in.channelBuffers32[ch]);
		void* target = wide ? static_cast<void*> (out.channelBuffers64[ch])
		                    : static_cast<void*> (out.channelBuffers32[ch]);
		if (source && target && source != target)
			std::memcpy (target, source, sampleBytes * static_cast<size_t> (data.numSamples));
	}
}

} // namespace Vst
} // namespace Steinberg
