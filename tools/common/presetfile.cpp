#include "presetfile.h"

#include "bytestream.h"
#include "presetchoice.h"

#include "presetfileio.h"

#include <filesystem>

namespace velune {
namespace tools {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

/** As the SDK's preset file support takes a state call: done, or nothing to do. */
bool taken (tresult result)
{
	return result == kResultOk || result == kNotImplemented;
}

} // namespace

bool loadPreset (const std::string& preset, const std::filesystem::path& resourceFolder,
                 IComponent* component, IEditController& controller, std::string& error)
{
	std::filesystem::path file;
	presets::PresetStates states;
	if (!choosePreset (preset, resourceFolder, file, error) || !presets::readPresetFile (file, states, error))
		return false;
	const bool loaded = (!component || taken (component->setState (presets::streamOver (states.component)))) &&
	                    taken (controller.setComponentState (presets::streamOver (states.component))) &&
	                    (!states.controller || taken (controller.setState (presets::streamOver (*states.controller))));
	if (!loaded)
		error = "the plug-in refused the preset '" + file.u8string () + "'";
	return loaded;
}

bool savePresetFile (const std::string& path, IComponent& component, IEditController& controller,
                     std::string& error)
{
	IPtr<MemoryStream> componentState = owned (new MemoryStream);
	IPtr<MemoryStream> controllerState = owned (new MemoryStream);
	if (!taken (component.getState (componentState)) || !taken (controller.getState (controllerState)))
	{
		error = "the plug-in did not give its state for '" + path + "'";
		return false;
	}
	return presets::writePresetFile (std::filesystem::u8path (path),
	                                 {presets::bytesOf (*componentState), presets::bytesOf (*controllerState)},
	                                 error);
}

} // namespace tools
} // namespace velune
