// One instance of the CLAP plug-in: a thin adapter over the plug-in's own VST 3 classes.
// It owns the processor and the controller (with the editor) in-process, as a VST 3 host
// would pair them: the host's parameter events reach the processor as a VST 3 host's
// changes with sample offsets, the state is the processor's component state, and the
// editor's edits go to the processor and, as output events, to the host.
//
// Threads, as the format defines them: process, flush while active, start/stop processing
// and reset run on the host's audio thread, everything else on its main thread. The two
// share the parameter values (ParameterValues) and the editor's edits (EditQueue) without
// locks; the processor's own state hand-over makes saving and loading safe while it runs.
#pragma once

#include "clapabi.h"
#include "clapeditor.h"
#include "editqueue.h"
#include "editsink.h"
#include "hostaccess.h"
#include "parametervalues.h"
#include "clapprocessbuffers.h"

#include "parameterchanges.h"
#include "plugcontroller.h"
#include "plugprocessor.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <atomic>
#include <memory>

namespace velune {
namespace clapadapter {

class ClapPlugin
{
public:
	/** A new instance for `host`, whose format object is a copy of `prototype` pointing
	    back to it; null when out of memory. */
	static std::unique_ptr<ClapPlugin> create (const clap::Host& host, const clap::Plugin& prototype);
	~ClapPlugin ();
	ClapPlugin (const ClapPlugin&) = delete;
	ClapPlugin& operator= (const ClapPlugin&) = delete;

	static ClapPlugin& of (const clap::Plugin* plugin)
	{
		return *static_cast<ClapPlugin*> (plugin->pluginData);
	}
	const clap::Plugin* clapPlugin () const { return &plugin; }
	const HostAccess& host () const { return hostAccess; }
	bool isInitialized () const { return initialized; }
	bool isActive () const { return active.load (std::memory_order_acquire); }

	//--- the plug-in ---------------------------------------------------------------------
	/** Asks the host for its extensions and sets up the processor and the controller. */
	bool init ();
	bool activate (double sampleRate, uint32_t minFrames, uint32_t maxFrames);
	void deactivate ();
	bool startProcessing ();
	void stopProcessing ();
	clap::ProcessStatus process (const clap::Process& process);
	/** Clears what the processor holds, as a fresh activation leaves it. [audio] */
	void reset ();
	/** The controller (and so the editor) follows what the host's events changed. */
	void onMainThread ();

	//--- audio ports: one stereo input, one stereo output --------------------------------
	static uint32_t audioPortCount (bool isInput);
	static bool audioPortInfo (uint32_t index, bool isInput, clap::AudioPortInfo& info);

	//--- parameters ------------------------------------------------------------------------
	uint32_t parameterCount ();
	bool parameterInfo (uint32_t index, clap::ParamInfo& info);
	bool parameterValue (clap::Id id, double& value) const;
	bool valueToText (clap::Id id, double value, char* text, uint32_t capacity);
	bool textToValue (clap::Id id, const char* text, double& value);
	/** The host's events and the editor's edits without audio: while active on the audio
	    thread through the processor, else on the main thread into the stopped processor. */
	void flush (const clap::InputEvents* in, const clap::OutputEvents* out);

	//--- state: the processor's component state, the same bytes as the VST 3 plug-in's ---
	bool saveState (const clap::OStream& stream);
	/** Takes exactly a state of this plug-in (kPlugStateSize bytes); anything else is
	    refused and nothing changes. */
	bool loadState (const clap::IStream& stream);

	//--- latency, tail ---------------------------------------------------------------------
	uint32_t latency ();
	/** [main or audio] The processor's tail in frames. */
	uint32_t tail ();

	//--- presets -----------------------------------------------------------------------
	/** Loads the VST 3 preset file at `location` (kind: a file) as the editor loads a
	    preset: every parameter but Bypass. */
	bool loadPreset (uint32_t kind, const char* location, const char* loadKey);

	//--- the editor ----------------------------------------------------------------------
	ClapEditor& editor () { return *gui; }

private:
	ClapPlugin (const clap::Host& host, const clap::Plugin& prototype);
	bool setUp ();
	/** An edit of the editor: to the processor (at the next block, or at once while it is
	    stopped) and queued for the host. [main] */
	void takeEditorEdit (const Edit& edit);
	/** Puts values into the stopped processor, as a host restores a project. [main] */
	void applyWhileStopped (velune::hostkit::ParameterChanges& stoppedChanges);
	/** The controller takes the values the host changed. [main] */
	void syncController ();
	/** Runs the processor on the host's buffers with `changes` (without audio when they
	    are not two stereo ports of one sample size: then false). [audio] */
	bool processAudio (const clap::Process& process);
	/** Sets every value from the controller, which just took a state. [main] */
	void takeValuesFromController ();

	clap::Plugin plugin;
	HostAccess hostAccess;
	Steinberg::Vst::HostApplication hostContext;
	Steinberg::IPtr<Steinberg::Vst::PlugProcessor> processor;
	Steinberg::IPtr<Steinberg::Vst::PlugController> controller;
	ParameterValues values;
	EditQueue edits;
	EditSink editSink;
	std::unique_ptr<ClapEditor> gui;

	// the audio thread's
	velune::hostkit::ParameterChanges changes {Steinberg::Vst::kNumPlugParams, 64};
	Steinberg::Vst::ProcessData processData;
	ProcessBuffers buffers {processData};
	uint32_t reportedTail = 0;

	std::atomic<bool> active {false};
	std::atomic<bool> processing {false};
	std::atomic<bool> callbackRequested {false};
	bool initialized = false;
};

} // namespace clapadapter
} // namespace velune
