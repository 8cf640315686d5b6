// PlugProcessor: the plug-in's audio processor component.
#pragma once

#include "../engine/enginekernels.h"
#include "../engine/engineframes.h"
#include "plugparamblock.h"
#include "public.sdk/source/vst/vstaudioeffect.h"
#include "triplebuffer.h"

#include <atomic>
#include <limits>
#include <memory>

namespace Steinberg {
namespace Vst {

class PlugProcessor : public AudioEffect
{
public:
	/** The lowest sample rate setupProcessing takes, in Hz. Below about 0.062 Hz
	    the smoothers' pole exp (-44 / rate) leaves the range of normal doubles
	    and the engine's start values become NaN; 1 Hz keeps every coefficient
	    finite with a wide margin, and no host runs near it. */
	static constexpr double kMinSampleRate = 1.0;

	PlugProcessor ();
	~PlugProcessor () override;

	static FUnknown* createInstance (void* context);

	//--- IComponent ----------------------------------------------------------
	/** Adds the two buses; kOutOfMemory, with no bus added and the host
	    context dropped, when memory runs out. */
	tresult PLUGIN_API initialize (FUnknown* context) SMTG_OVERRIDE;
	tresult PLUGIN_API setActive (TBool state) SMTG_OVERRIDE;
	tresult PLUGIN_API setState (IBStream* state) SMTG_OVERRIDE;
	tresult PLUGIN_API getState (IBStream* state) SMTG_OVERRIDE;

	//--- IAudioProcessor -----------------------------------------------------
	tresult PLUGIN_API setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
	                                       SpeakerArrangement* outputs,
	                                       int32 numOuts) SMTG_OVERRIDE;
	tresult PLUGIN_API canProcessSampleSize (int32 symbolicSampleSize) SMTG_OVERRIDE;
	uint32 PLUGIN_API getLatencySamples () SMTG_OVERRIDE;
	/** kResultFalse for a rate that is not finite or below kMinSampleRate. */
	tresult PLUGIN_API setupProcessing (ProcessSetup& setup) SMTG_OVERRIDE;
	tresult PLUGIN_API process (ProcessData& data) SMTG_OVERRIDE;
	uint32 PLUGIN_API getTailSamples () SMTG_OVERRIDE;

	/** Brings the active processor to where activation leaves it: the engine
	    silent and at its start, the smoothers at the current parameter values
	    (those of a state loaded meanwhile). Allocates nothing and takes no
	    lock, so the audio thread may call it between two blocks; activation
	    ends with it once the engine is prepared. */
	void restart ();

protected:
	/** A parameter block with the number of the last state that setState
	    handed to the audio thread before (or with) it. */
	struct NumberedParams
	{
		PlugParamBlock params;
		uint32 stateNumber = 0;
	};

	/** Runs the engine update and records the reverb time the tail follows. */
	void applyParameterValues (bool activating);
	bool processesAudio (const ProcessData& data) const;
	void takeLoadedState ();
	void takeParameterChanges (IParameterChanges* changes);
	void publishParams ();
	void copyInputToOutput (ProcessData& data);

	PlugParamBlock params;
	double sampleRate = 0.0;
	// The engine's reverb time for getTailSamples, which a host may call on
	// any thread while process runs.
	std::atomic<double> tailReverbTimeMs {0.0};

	// State hand-over between the host's main thread and the audio thread
	// while the processor is active (see plugprocessor.cpp).
	bool active = false;
	uint32 statesSent = 0;
	uint32 lastStateTaken = 0;
	PlugParamBlock lastStateSent;
	TripleBuffer<NumberedParams> loadedStates;   // main -> audio
	TripleBuffer<NumberedParams> savedSnapshots; // audio -> main

#include "../engine/plugenginemembers.h"
};

} // namespace Vst
} // namespace Steinberg
