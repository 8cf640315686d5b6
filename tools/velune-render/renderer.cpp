#include "renderer.h"

#include "plugininstance.h"
#include "pluginmodule.h"
#include "plugrebuildtiming.h"
#include "presetfile.h"
#include "processbuffers.h"
#include "valuesasstate.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace velune {
namespace render {

using namespace Steinberg;
using namespace Steinberg::Vst;
using tools::ParameterValue;

namespace {

constexpr double kRebuildSettledSeconds = kRebuildSettledMs * 0.001;

void processSignal (IAudioProcessor& processor, const StereoSignal& input, int64_t preRoll,
                    StereoSignal& output, const RenderSettings& settings)
{
	hostkit::StereoProcessBuffers<double> buffers (kBlockFrames);
	const int64_t inputFrames = static_cast<int64_t> (input.frames ());
	const int64_t outputFrames = static_cast<int64_t> (output.frames ());
	for (int64_t position = -preRoll; position < outputFrames; position += kBlockFrames)
	{
		const int32_t count = static_cast<int32_t> (std::min<int64_t> (kBlockFrames, outputFrames - position));
		for (int32_t n = 0; n < count; ++n)
		{
			const int64_t frame = position + n;
			const bool inside = frame >= 0 && frame < inputFrames;
			buffers.input (0)[n] = inside ? input.left[static_cast<size_t> (frame)] : 0.0;
			buffers.input (1)[n] = inside ? input.right[static_cast<size_t> (frame)] : 0.0;
		}
		processor.process (buffers.prepare (count));
		if (settings.progress)
			settings.progress (position + count + preRoll, outputFrames + preRoll);
		if (position < 0)
			continue;
		std::copy_n (buffers.output (0), count, output.left.begin () + position);
		std::copy_n (buffers.output (1), count, output.right.begin () + position);
	}
}

SettingTexts settingTexts (IEditController& controller)
{
	SettingTexts texts;
	for (int32 index = 0; index < controller.getParameterCount (); ++index)
	{
		ParameterInfo info {};
		String128 value {};
		if (controller.getParameterInfo (index, info) != kResultOk ||
		    controller.getParamStringByValue (info.id, controller.getParamNormalized (info.id), value) != kResultOk)
			continue;
		const std::string units = tools::asciiText (info.units);
		texts.push_back (tools::asciiText (info.title) + " " + tools::asciiText (value) +
		                 (units.empty () ? "" : " " + units));
	}
	return texts;
}

} // namespace

int64_t preRollFrames (double sampleRate)
{
	const auto frames = static_cast<int64_t> (std::ceil (kRebuildSettledSeconds * sampleRate));
	return (frames + kBlockFrames - 1) / kBlockFrames * kBlockFrames;
}

bool renderThroughPlugin (const RenderSettings& settings, const StereoSignal& input,
                          double sampleRate, StereoSignal& output, SettingTexts& texts,
                          std::string& error)
{
	auto module = hostkit::PluginModule::load (settings.bundlePath, error);
	if (!module)
		return false;
	HostApplication host;  // not reference counted; outlives the instance
	auto instance = hostkit::PluginInstance::create (module->factory (), &host, error);
	if (!instance)
		return false;

	ProcessSetup setup {kOffline, kSample64, kBlockFrames, sampleRate};
	if (instance->setupStereo (setup) != kResultOk)
	{
		error = "the plug-in does not process stereo 64-bit audio at " +
		        std::to_string (static_cast<long> (sampleRate)) + " Hz";
		return false;
	}
	const std::filesystem::path resources = std::filesystem::u8path (settings.bundlePath) / "Contents" / "Resources";
	if (!settings.parameters.preset.empty () &&
	    !tools::loadPreset (settings.parameters.preset, resources, instance->component (), *instance->controller (),
	                        error))
		return false;
	std::vector<ParameterValue> values;
	if (!tools::enterParameterOptions (*instance->controller (), settings.parameters, values, error))
		return false;
	if (!values.empty () && !tools::applyAsSavedState (*instance, values, error))
		return false;
	if (instance->activate () != kResultOk)
	{
		error = "the plug-in refused to activate";
		return false;
	}

	output.resize (input.frames () + instance->processor ()->getTailSamples ());
	processSignal (*instance->processor (), input, preRollFrames (sampleRate), output, settings);
	instance->deactivate ();
	texts = settingTexts (*instance->controller ());
	return true;
}

} // namespace render
} // namespace velune
