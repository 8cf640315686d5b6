#include "factorypresets.h"

#include "bytestream.h"
#include "lv2uris.h"
#include "portconversion.h"
#include "presetfileio.h"
#include "turtle.h"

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

} // namespace

bool readVstPreset (const std::string& path, IEditController& controller, FactoryPreset& preset,
                    std::string& error)
{
	presets::PresetStates states;
	if (!presets::readPresetFile (std::filesystem::u8path (path), states, error))
		return false;
	if (controller.setComponentState (presets::streamOver (states.component)) != kResultOk)
	{
		error = "the state in " + path + " is too short for this plug-in";
		return false;
	}
	preset.componentState.assign (states.component.begin (), states.component.end ());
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
