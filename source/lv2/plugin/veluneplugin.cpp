#include "veluneplugin.h"

#include "portconversion.h"
#include "savedstate.h"

#include "public.sdk/source/common/memorystream.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace velune {
namespace lv2 {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

/** The processor works on blocks of any size; this is what it is told to expect. */
constexpr int32 kNominalBlockFrames = 4096;

} // namespace

std::unique_ptr<VelunePlugin> VelunePlugin::create (double sampleRate,
                                                    const LV2_Feature* const* features)
{
	std::unique_ptr<VelunePlugin> plugin (new (std::nothrow) VelunePlugin);
	if (!plugin || !plugin->setUp (sampleRate, features))
		return nullptr;
	return plugin;
}

VelunePlugin::VelunePlugin () : tracker (defaultPortValues ()), exchange (defaultPortValues ())
{
	inputBus.numChannels = 2;
	inputBus.channelBuffers32 = blockInputs;
	outputBus.numChannels = 2;
	outputBus.channelBuffers32 = blockOutputs;
	processData.processMode = kRealtime;
	processData.symbolicSampleSize = kSample32;
	processData.numInputs = 1;
	processData.numOutputs = 1;
	processData.inputs = &inputBus;
	processData.outputs = &outputBus;
	processData.inputParameterChanges = &changes;
}

bool VelunePlugin::setUp (double sampleRate, const LV2_Feature* const* features)
{
	processor = owned (new (std::nothrow) PlugProcessor);
	controller = owned (new (std::nothrow) PlugParamController);
	if (!processor || !controller)
		return false;
	if (processor->initialize (&hostContext) != kResultOk ||
	    controller->initialize (&hostContext) != kResultOk)
		return false;
	urids.map (features);

	SpeakerArrangement stereo = SpeakerArr::kStereo;
	if (processor->setBusArrangements (&stereo, 1, &stereo, 1) != kResultOk)
		return false;
	ProcessSetup setup {kRealtime, kSample32, kNominalBlockFrames, sampleRate};
	return processor->setupProcessing (setup) == kResultOk;
}

VelunePlugin::~VelunePlugin ()
{
	if (active)
		deactivate ();
	if (controller)
		controller->terminate ();
	if (processor)
		processor->terminate ();
}

void VelunePlugin::connectPort (uint32_t port, void* data)
{
	auto* samples = static_cast<float*> (data);
	if (port < kNumControlPorts)
		controlPorts[port] = samples;
	for (int channel = 0; channel < 2; ++channel)
	{
		if (port == kAudioInPorts[channel])
			inputChannels[channel] = samples;
		if (port == kAudioOutPorts[channel])
			outputChannels[channel] = samples;
	}
}

void VelunePlugin::takeRestoredPorts ()
{
	ControlPortValues restored;
	if (exchange.takeRestored (restored))
		tracker.adoptRestored (restored, controlPorts);
}

void VelunePlugin::collectPortChanges ()
{
	changes.clear ();
	for (uint32_t port = 0; port < kNumControlPorts; ++port)
	{
		if (!controlPorts[port])
			continue;
		const float value = *controlPorts[port];
		ParamValue normalized = 0.0;
		if (!std::isnan (value) && tracker.take (port, value) &&
		    portValueToNormalized (*controller, port, value, normalized))
			changes.addPoint (port, 0, normalized);
	}
}

void VelunePlugin::activate ()
{
	takeRestoredPorts ();
	collectPortChanges ();
	if (changes.getParameterCount () > 0)
		hostkit::applyChangesAsSavedState (*processor, *processor, changes, nullptr);
	changes.clear ();
	processor->setActive (true);
	processor->setProcessing (true);
	exchange.publishApplied (tracker.appliedValues ());
	active = true;
}

void VelunePlugin::run (uint32_t frames)
{
	takeRestoredPorts ();
	collectPortChanges ();
	if (inputsCrossOutputs ())
		processThroughScratch (frames);
	else
		process (inputChannels, 0, frames);
	exchange.publishApplied (tracker.appliedValues ());
}

bool VelunePlugin::inputsCrossOutputs () const
{
	if (!inputChannels[0] || !inputChannels[1])
		return false;
	return inputChannels[0] == outputChannels[1] || inputChannels[1] == outputChannels[0];
}

void VelunePlugin::process (const float* const inputs[2], uint32_t offset, uint32_t frames)
{
	for (int channel = 0; channel < 2; ++channel)
	{
		blockInputs[channel] = const_cast<float*> (inputs[channel]);
		blockOutputs[channel] = outputChannels[channel] ? outputChannels[channel] + offset : nullptr;
	}
	processData.numSamples = static_cast<int32> (frames);
	processor->process (processData);
}

void VelunePlugin::processThroughScratch (uint32_t frames)
{
	uint32_t done = 0;
	do
	{
		const uint32_t count = std::min (kScratchFrames, frames - done);
		for (int channel = 0; channel < 2; ++channel)
			std::copy_n (inputChannels[channel] + done, count, scratch[channel]);
		const float* const copies[2] = {scratch[0], scratch[1]};
		process (copies, done, count);
		changes.clear (); // they take effect from the block's start
		done += count;
	} while (done < frames);
}

void VelunePlugin::deactivate ()
{
	processor->setProcessing (false);
	processor->setActive (false);
	active = false;
}

LV2_State_Status VelunePlugin::save (LV2_State_Store_Function store, LV2_State_Handle handle,
                                     const LV2_Feature* const* features)
{
	if (!urids.valid () && !urids.map (features))
		return LV2_STATE_ERR_NO_FEATURE;
	// The port values first: a block that runs between the two reads can only have changed
	// the processor after the ports, and a restore then sends the newer port values again.
	const ControlPortValues ports = exchange.forSave ();
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	if (processor->getState (stream) != kResultOk)
		return LV2_STATE_ERR_UNKNOWN;
	return storeState (store, handle, urids, *stream, ports);
}

LV2_State_Status VelunePlugin::restore (LV2_State_Retrieve_Function retrieve,
                                        LV2_State_Handle handle,
                                        const LV2_Feature* const* features)
{
	if (!urids.valid () && !urids.map (features))
		return LV2_STATE_ERR_NO_FEATURE;
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	ControlPortValues ports {};
	bool havePorts = false;
	const LV2_State_Status status = retrieveState (retrieve, handle, urids, *stream, ports, havePorts);
	if (status != LV2_STATE_SUCCESS)
		return status;
	if (!havePorts)
	{
		// Without the values the ports had, the ports that show this state are the ones.
		stream->seek (0, IBStream::kIBSeekSet, nullptr);
		controller->setComponentState (stream);
		ports = portValuesOfController (*controller);
	}
	// The ports before the state, so that the block that takes the state has its ports.
	exchange.postRestored (ports);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return processor->setState (stream) == kResultOk ? LV2_STATE_SUCCESS : LV2_STATE_ERR_UNKNOWN;
}

} // namespace lv2
} // namespace velune
