#include "presetfile.h"

#include "plugcids.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/vstpresetfile.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace velune {
namespace tools {

using namespace Steinberg;
using namespace Steinberg::Vst;

bool loadPresetFile (const std::string& path, IComponent* component, IEditController& controller,
                     std::string& error)
{
	IPtr<IBStream> stream = owned (FileStream::open (path.c_str (), "rb"));
	if (!stream)
	{
		error = "cannot read the preset '" + path + "'";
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
	const std::string temporary = path + ".part-" + std::to_string (getpid ());
	{
		std::ofstream file (temporary, std::ios::binary | std::ios::trunc);
		file.write (stream->getData (), static_cast<std::streamsize> (stream->getSize ()));
		if (!file.flush ())
		{
			std::remove (temporary.c_str ());
			error = "cannot write '" + path + "'";
			return false;
		}
	}
	if (std::rename (temporary.c_str (), path.c_str ()) != 0)
	{
		std::remove (temporary.c_str ());
		error = "cannot replace '" + path + "'";
		return false;
	}
	return true;
}

} // namespace tools
} // namespace velune
