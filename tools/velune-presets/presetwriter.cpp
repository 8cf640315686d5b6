#include "presetwriter.h"

#include "factorypresets.h"
#include "parameterentry.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "presetfile.h"
#include "valuesasstate.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <filesystem>

namespace velune {
namespace presets {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

bool writePreset (IPluginFactory* factory, FUnknown* host, const FactoryPreset& preset,
                  const std::string& path, std::string& error)
{
	auto instance = hostkit::PluginInstance::create (factory, host, error);
	if (!instance)
		return false;
	ProcessSetup setup {kOffline, kSample64, 512, 48000.};
	if (instance->setupStereo (setup) != kResultOk)
	{
		error = "the plug-in refused the set-up";
		return false;
	}
	std::vector<tools::ParameterValue> values;
	for (const PresetValue& value : preset.values)
	{
		tools::ParameterValue entered {};
		if (!tools::enterParameterText (*instance->controller (), {preset.name, value.title, value.text},
		                                entered, error))
			return false;
		values.push_back (entered);
	}
	return tools::applyAsSavedState (*instance, values, error) &&
	       tools::savePresetFile (path, *instance->component (), *instance->controller (), error);
}

} // namespace

bool writeFactoryPresets (const std::string& bundlePath, const std::string& folder, std::string& error)
{
	if (!std::filesystem::is_directory (folder))
	{
		error = "'" + folder + "' is not a folder";
		return false;
	}
	auto module = hostkit::PluginModule::load (bundlePath, error);
	if (!module)
		return false;
	HostApplication host;  // not reference counted; outlives the instances
	for (const FactoryPreset& preset : factoryPresets ())
	{
		const std::string path = (std::filesystem::path (folder) / (preset.name + ".vstpreset")).string ();
		if (!writePreset (module->factory (), &host, preset, path, error))
			return false;
	}
	return true;
}

} // namespace presets
} // namespace velune
