#include "presetfile.h"

#include "plugcids.h"
#include "safefilewrite.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/vstpresetfile.h"

#include <cerrno>
#include <cstring>
#include <string_view>

namespace velune {
namespace tools {

using namespace Steinberg;
using namespace Steinberg::Vst;

bool loadPresetFile (const std::string& path, IComponent* component, IEditController& controller,
                     std::string& error)
{
	errno = 0;
	IPtr<IBStream> stream = owned (FileStream::open (path.c_str (), "rb"));
	if (!stream)
	{
		error = "cannot read the preset '" + path + "': " + std::strerror (errno);
		return false;
	}
	PresetFile preset (stream);
	if (!preset.readChunkList () || !preset.contains (kComponentState))
	{
		error = "'" + path + "' is not a VST 3 preset";
		return false;
	}
	if (preset.getClassID () != kPlugProcessorUID)
	{
		error = "'" + path + "' is a preset of another plug-in";
		return false;
	}
	const bool loaded = (!component || preset.restoreComponentState (component)) &&
	                    preset.restoreComponentState (&controller) &&
	                    (!preset.contains (kControllerState) || preset.restoreControllerState (&controller));
	if (!loaded)
		error = "the plug-in refused the preset '" + path + "'";
	return loaded;
}

bool savePresetFile (const std::string& path, IComponent& component, IEditController& controller,
                     std::string& error)
{
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	if (!PresetFile::savePreset (stream, kPlugProcessorUID, &component, &controller))
	{
		error = "the plug-in did not give its state for '" + path + "'";
		return false;
	}
	return files::writeFileSafely (
	    std::filesystem::u8path (path),
	    std::string_view (stream->getData (), static_cast<size_t> (stream->getSize ())), error);
}

} // namespace tools
} // namespace velune
