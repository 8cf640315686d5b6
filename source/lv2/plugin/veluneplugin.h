// The LV2 plug-in: a thin adapter over the plug-in's own VST 3 classes. It
// creates the processor and the controller's parameter side (no editor: the
// module links no UI library) in-process, turns changed control
// port values into one-point parameter changes (through the controller's
// parameter objects, as a typed value), and runs the processor on the host's
// buffers. The control values present at activation are in place before the
// processor starts, as a restored project's are.
#pragma once

#include "lv2ports.h"
#include "lv2state.h"
#include "parameterchanges.h"
#include "plugparamcontroller.h"
#include "plugprocessor.h"
#include "portchangetracker.h"
#include "portvalueexchange.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <memory>

namespace velune {
namespace lv2 {

class VelunePlugin
{
public:
	/** Null when out of memory or when the processor refuses the sample rate. */
	static std::unique_ptr<VelunePlugin> create (double sampleRate,
	                                             const LV2_Feature* const* features);
	~VelunePlugin ();
	VelunePlugin (const VelunePlugin&) = delete;
	VelunePlugin& operator= (const VelunePlugin&) = delete;

	void connectPort (uint32_t port, void* data);
	void activate ();
	/** Allocates nothing and takes no lock. */
	void run (uint32_t frames);
	void deactivate ();

	LV2_State_Status save (LV2_State_Store_Function store, LV2_State_Handle handle,
	                       const LV2_Feature* const* features);
	LV2_State_Status restore (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
	                          const LV2_Feature* const* features);

private:
	VelunePlugin ();
	bool setUp (double sampleRate, const LV2_Feature* const* features);
	/** Takes the port values of a state restored since the last call. */
	void takeRestoredPorts ();
	/** Queues a one-point change for every connected control port whose value is news. */
	void collectPortChanges ();
	/** True when an input shares its buffer with the other channel's output. */
	bool inputsCrossOutputs () const;
	/** Processes `frames` of `inputs` into the outputs from `offset` on, with the queued
	    changes. */
	void process (const float* const inputs[2], uint32_t offset, uint32_t frames);
	/** Processes copies of the inputs, a scratch block at a time, so that no output overwrites
	    an input that is still to be read (the Bypass copy goes channel by channel). */
	void processThroughScratch (uint32_t frames);

	Steinberg::Vst::HostApplication hostContext;
	Steinberg::IPtr<Steinberg::Vst::PlugProcessor> processor;
	Steinberg::IPtr<Steinberg::Vst::PlugParamController> controller;
	StateUrids urids;

	const float* controlPorts[kNumControlPorts] {};
	PortChangeTracker tracker;
	PortValueExchange exchange;

	static constexpr uint32_t kScratchFrames = 256;

	hostkit::ParameterChanges changes {kNumControlPorts, 1};
	Steinberg::Vst::Sample32* inputChannels[2] {};
	Steinberg::Vst::Sample32* outputChannels[2] {};
	float scratch[2][kScratchFrames] {};
	Steinberg::Vst::Sample32* blockInputs[2] {};
	Steinberg::Vst::Sample32* blockOutputs[2] {};
	Steinberg::Vst::AudioBusBuffers inputBus;
	Steinberg::Vst::AudioBusBuffers outputBus;
	Steinberg::Vst::ProcessData processData;
	bool active = false;
};

} // namespace lv2
} // namespace velune
