#include "factorypresets.h"

#include "lv2uris.h"
#include "plugcids.h"
#include "portconversion.h"
#include "turtle.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/vstpresetfile.h"

#include <cctype>
#include <filesystem>
#include <sstream>

namespace velune {
namespace lv2 {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

std::string base64 (const std::vector<uint8_t>& bytes)
{
	static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	std::string text;
	for (size_t i = 0; i < bytes.size (); i += 3)
	{
		const size_t count = std::min<size_t> (3, bytes.size () - i);
		uint32_t group = 0;
		for (size_t k = 0; k < 3; ++k)
			group = group << 8 | (k < count ? bytes[i + k] : 0u);
		for (size_t k = 0; k < 4; ++k)
			text += k <= count ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
	}
	return text;
}

bool readComponentState (const std::string& path, std::vector<uint8_t>& state, std::string& error)
{
	IPtr<IBStream> file = owned (FileStream::open (path.c_str (), "rb"));
	if (!file)
	{
		error = "cannot open " + path;
		return false;
	}
	PresetFile preset (file);
	if (!preset.readChunkList ())
	{
		error = path + " is not a VST 3 preset file";
		return false;
	}
	const PresetFile::Entry* entry = preset.getEntry (kComponentState);
	if (preset.getClassID () != kPlugProcessorUID || !entry)
	{
		error = path + " holds no state of this plug-in";
		return false;
	}
	state.resize (static_cast<size_t> (entry->size));
	int32 read = 0;
	if (file->seek (entry->offset, IBStream::kIBSeekSet, nullptr) != kResultOk ||
	    file->read (state.data (), static_cast<int32> (state.size ()), &read) != kResultOk ||
	    read != static_cast<int32> (state.size ()))
	{
		error = "cannot read the state in " + path;
		return false;
	}
	return true;
}

} // namespace

bool readVstPreset (const std::string& path, IEditController& controller, FactoryPreset& preset,
                    std::string& error)
{
	if (!readComponentState (path, preset.componentState, error))
		return false;
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	int32 written = 0;
	stream->write (preset.componentState.data (), static_cast<int32> (preset.componentState.size ()),
	               &written);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	if (controller.setComponentState (stream) != kResultOk)
	{
		error = "the state in " + path + " is too short for this plug-in";
		return false;
	}
	preset.ports = portValuesOfController (controller);
	preset.name = std::filesystem::path (path).stem ().string ();
	return true;
}

std::string presetUri (const std::string& name)
{
	std::string slug;
	for (char c : name)
	{
		if (std::isalnum (static_cast<unsigned char> (c)))
			slug += static_cast<char> (std::tolower (static_cast<unsigned char> (c)));
		else if (!slug.empty () && slug.back () != '-')
			slug += '-';
	}
	while (!slug.empty () && slug.back () == '-')
		slug.pop_back ();
	return kPresetUriPrefix + slug;
}

std::string describePresets (const std::vector<FactoryPreset>& presets)
{
	std::ostringstream text;
	text << kTurtlePrefixes;
	for (const FactoryPreset& preset : presets)
	{
		text << "\n<" << presetUri (preset.name) << ">\n"
		     << "    a pset:Preset ;\n"
		     << "    lv2:appliesTo <" << kPluginUri << "> ;\n"
		     << "    rdfs:label " << turtleString (preset.name) << " ;\n";
		for (const PlugParamDefinition& definition : kPlugParams)
			text << "    lv2:port [ lv2:symbol " << turtleString (controlPortSymbol (definition))
			     << " ; pset:value " << turtleNumber (preset.ports.values[definition.tag])
			     << " ] ;\n";
		text << "    state:state [\n"
		     << "        <" << kComponentStateUri << "> \"" << base64 (preset.componentState)
		     << "\"^^xsd:base64Binary\n"
		     << "    ] .\n";
	}
	return text.str ();
}

} // namespace lv2
} // namespace velune
