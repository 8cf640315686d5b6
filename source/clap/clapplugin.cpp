#include "clapplugin.h"

#include "paramevents.h"
#include "paramtext.h"
#include "statestreams.h"

#include "plugparamblock.h"
#include "presetlibrary.h"
#include "savedstate.h"

#include "public.sdk/source/common/memorystream.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

namespace velune {
namespace clapadapter {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

/** What the processor is told to expect before the host names its block size. */
constexpr int32 kNominalBlockFrames = 4096;
/** The rate the processor is set up for before the host names one. */
constexpr double kNominalSampleRate = 44100.0;

} // namespace

std::unique_ptr<ClapPlugin> ClapPlugin::create (const clap::Host& host, const clap::Plugin& prototype)
{
	return std::unique_ptr<ClapPlugin> (new (std::nothrow) ClapPlugin (host, prototype));
}

ClapPlugin::ClapPlugin (const clap::Host& host, const clap::Plugin& prototype)
: plugin (prototype), hostAccess (host), editSink ([this] (const Edit& edit) { takeEditorEdit (edit); })
{
	plugin.pluginData = this;
	processData.processMode = kRealtime;
	processData.symbolicSampleSize = kSample64;
	processData.inputParameterChanges = &changes;
}

ClapPlugin::~ClapPlugin ()
{
	gui.reset ();
	if (isActive ())
		deactivate ();
	if (controller)
	{
		controller->setComponentHandler (nullptr);
		controller->terminate ();
	}
	if (processor)
		processor->terminate ();
}

//--- the plug-in -------------------------------------------------------------------------
bool ClapPlugin::init ()
{
	if (initialized)
		return false;
	hostAccess.findExtensions ();
	initialized = setUp ();
	return initialized;
}

bool ClapPlugin::setUp ()
{
	processor = owned (new (std::nothrow) PlugProcessor);
	controller = owned (new (std::nothrow) PlugController);
	if (!processor || !controller || processor->initialize (&hostContext) != kResultOk ||
	    controller->initialize (&hostContext) != kResultOk)
		return false;
	controller->setFormatName ("CLAP");
	controller->setComponentHandler (&editSink);
	SpeakerArrangement stereo = SpeakerArr::kStereo;
	ProcessSetup setup {kRealtime, kSample64, kNominalBlockFrames, kNominalSampleRate};
	if (processor->setBusArrangements (&stereo, 1, &stereo, 1) != kResultOk ||
	    processor->setupProcessing (setup) != kResultOk)
		return false;
	gui = std::make_unique<ClapEditor> (*controller, hostAccess);
	return true;
}

bool ClapPlugin::activate (double sampleRate, uint32_t, uint32_t maxFramesCount)
{
	if (isActive () || maxFramesCount == 0 || maxFramesCount > static_cast<uint32_t> (INT32_MAX))
		return false;
	ProcessSetup setup {kRealtime, kSample64, static_cast<int32> (maxFramesCount), sampleRate};
	if (processor->setupProcessing (setup) != kResultOk)
		return false;
	try
	{
		buffers.reserve (maxFramesCount);
	}
	catch (const std::bad_alloc&)
	{
		return false;
	}
	if (processor->setActive (true) != kResultOk)
		return false;
	reportedTail = tail ();
	active.store (true, std::memory_order_release);
	return true;
}

void ClapPlugin::deactivate ()
{
	if (!isActive ())
		return;
	active.store (false, std::memory_order_release);
	processing.store (false, std::memory_order_release);
	processor->setActive (false);
	// what the editor set since the last block stays set
	hostkit::ParameterChanges pending {kNumPlugParams, 1};
	takeEditorValues (values, pending);
	if (pending.getParameterCount () > 0)
		applyWhileStopped (pending);
	syncController ();
}

bool ClapPlugin::startProcessing ()
{
	processor->setProcessing (true);
	processing.store (true, std::memory_order_release);
	return true;
}

void ClapPlugin::stopProcessing ()
{
	processor->setProcessing (false);
	processing.store (false, std::memory_order_release);
}

clap::ProcessStatus ClapPlugin::process (const clap::Process& block)
{
	if (!isActive ())
		return clap::kProcessError;
	changes.clear ();
	takeEditorValues (values, changes);
	const int taken = takeParameterEvents (block.inEvents, block.framesCount, changes, values);
	sendEditorEdits (edits, block.outEvents);
	const bool processed = processAudio (block);
	if (taken > 0 && !callbackRequested.exchange (true, std::memory_order_acq_rel))
		hostAccess.requestCallback ();
	const uint32_t currentTail = tail ();
	if (currentTail != reportedTail)
	{
		reportedTail = currentTail;
		hostAccess.tailChanged ();
	}
	return processed ? clap::kProcessContinue : clap::kProcessError;
}

void ClapPlugin::reset ()
{
	processor->restart ();
}

bool ClapPlugin::processAudio (const clap::Process& block)
{
	const bool audio = buffers.take (block);
	// without audio the changes still reach the processor
	processor->process (processData);
	if (audio)
		block.audioOutputs[0].constantMask = 0;
	return audio || block.framesCount == 0;
}

void ClapPlugin::onMainThread ()
{
	callbackRequested.store (false, std::memory_order_release);
	syncController ();
}

void ClapPlugin::syncController ()
{
	const uint32_t changed = values.takeHostChanges ();
	for (ParamID id = 0; id < kNumPlugParams; ++id)
		if (changed & bitOf (id))
			controller->setParamNormalized (id, values.get (id));
}

//--- the editor's edits --------------------------------------------------------------------
void ClapPlugin::takeEditorEdit (const Edit& edit)
{
	Edit taken = edit;
	if (edit.kind == Edit::Kind::value)
	{
		if (!hostValueToNormalized (edit.id, edit.value, taken.value))
			return;
		if (isActive ())
			values.setFromEditor (edit.id, taken.value);
		else
		{
			hostkit::ParameterChanges stopped {1, 1};
			stopped.addPoint (edit.id, 0, taken.value);
			values.setDirect (edit.id, taken.value);
			applyWhileStopped (stopped);
		}
	}
	if (!edits.push (taken))
		hostAccess.log (clap::kLogWarning,
		                "Olvana Velune: the host took no edits for a long time; an edit was not sent to it");
	if (!processing.load (std::memory_order_acquire))
		hostAccess.requestFlush ();
}

void ClapPlugin::applyWhileStopped (hostkit::ParameterChanges& stoppedChanges)
{
	hostkit::applyChangesAsSavedState (*processor, *processor, stoppedChanges, nullptr);
}

//--- audio ports ---------------------------------------------------------------------------
uint32_t ClapPlugin::audioPortCount (bool)
{
	return 1;
}

bool ClapPlugin::audioPortInfo (uint32_t index, bool isInput, clap::AudioPortInfo& info)
{
	if (index != 0)
		return false;
	info = {};
	info.id = 0;
	std::strcpy (info.name, isInput ? "Stereo In" : "Stereo Out");
	info.flags = clap::kAudioPortIsMain | clap::kAudioPortSupports64Bits |
	             clap::kAudioPortRequiresCommonSampleSize;
	info.channelCount = 2;
	info.portType = clap::kPortStereo;
	info.inPlacePair = 0;  // the port of the other direction
	return true;
}

//--- parameters ----------------------------------------------------------------------------
uint32_t ClapPlugin::parameterCount ()
{
	return static_cast<uint32_t> (controller->getParameterCount ());
}

bool ClapPlugin::parameterInfo (uint32_t index, clap::ParamInfo& info)
{
	return describeParameter (*controller, index, info);
}

bool ClapPlugin::parameterValue (clap::Id id, double& value) const
{
	if (id >= kNumPlugParams)
		return false;
	value = values.get (id);
	return true;
}

bool ClapPlugin::valueToText (clap::Id id, double value, char* text, uint32_t capacity)
{
	return clapadapter::valueToText (*controller, id, value, text, capacity);
}

bool ClapPlugin::textToValue (clap::Id id, const char* text, double& value)
{
	return clapadapter::textToValue (*controller, id, text, value);
}

void ClapPlugin::flush (const clap::InputEvents* in, const clap::OutputEvents* out)
{
	if (isActive ())
	{
		changes.clear ();
		takeEditorValues (values, changes);
		const int taken = takeParameterEvents (in, 0, changes, values);
		sendEditorEdits (edits, out);
		processData.numSamples = 0;
		processor->process (processData);
		if (taken > 0 && !callbackRequested.exchange (true, std::memory_order_acq_rel))
			hostAccess.requestCallback ();
		return;
	}
	hostkit::ParameterChanges stopped {kNumPlugParams, 64};
	takeParameterEvents (in, 0, stopped, values);
	if (stopped.getParameterCount () > 0)
		applyWhileStopped (stopped);
	sendEditorEdits (edits, out);
	syncController ();
}

//--- state ---------------------------------------------------------------------------------
bool ClapPlugin::saveState (const clap::OStream& stream)
{
	IPtr<MemoryStream> state = owned (new MemoryStream);
	if (processor->getState (state) != kResultOk)
		return false;
	return writeWhole (stream, state->getData (), static_cast<size_t> (state->getSize ()));
}

bool ClapPlugin::loadState (const clap::IStream& stream)
{
	std::string bytes;
	if (!readToEnd (stream, kPlugStateSize, bytes) || bytes.size () != static_cast<size_t> (kPlugStateSize))
		return false;
	IPtr<MemoryStream> state = owned (new MemoryStream);
	int32 written = 0;
	state->write (bytes.data (), kPlugStateSize, &written);
	state->seek (0, IBStream::kIBSeekSet, nullptr);
	if (written != kPlugStateSize || processor->setState (state) != kResultOk)
		return false;
	state->seek (0, IBStream::kIBSeekSet, nullptr);
	controller->setComponentState (state);
	takeValuesFromController ();
	hostAccess.rescanParameterValues ();
	return true;
}

void ClapPlugin::takeValuesFromController ()
{
	for (ParamID id = 0; id < kNumPlugParams; ++id)
		values.setDirect (id, controller->getParamNormalized (id));
}

//--- latency, tail -------------------------------------------------------------------------
uint32_t ClapPlugin::latency ()
{
	return processor->getLatencySamples ();
}

uint32_t ClapPlugin::tail ()
{
	return std::min<uint32_t> (processor->getTailSamples (), INT32_MAX);
}

//--- presets -------------------------------------------------------------------------------
bool ClapPlugin::loadPreset (uint32_t kind, const char* location, const char* loadKey)
{
	presets::PresetValues preset {};
	std::string error = "Olvana Velune loads preset files (.vstpreset) only";
	if (kind != clap::kPresetLocationFile || !location ||
	    !presets::readPreset (std::filesystem::u8path (location), preset, error))
	{
		hostAccess.presetLoadFailed (kind, location, loadKey, error.c_str ());
		return false;
	}
	const std::vector<presets::ParameterValue> loaded = presets::valuesToApply (preset);
	hostkit::ParameterChanges stopped {kNumPlugParams, 1};
	for (const presets::ParameterValue& value : loaded)
	{
		if (isActive ())
			values.setFromEditor (value.id, value.normalized);
		else
		{
			values.setDirect (value.id, value.normalized);
			stopped.addPoint (value.id, 0, value.normalized);
		}
		controller->setParamNormalized (value.id, value.normalized);
	}
	if (stopped.getParameterCount () > 0)
		applyWhileStopped (stopped);
	hostAccess.rescanParameterValues ();
	hostAccess.presetLoaded (kind, location, loadKey);
	return true;
}

} // namespace clapadapter
} // namespace velune
