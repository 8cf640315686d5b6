#include "plugindescription.h"

#include "lv2ports.h"
#include "lv2uris.h"
#include "plugvendor.h"
#include "plugversion.h"
#include "turtle.h"

#include <cstdio>
#include <sstream>

namespace velune {
namespace lv2 {

using namespace Steinberg::Vst;

namespace {

struct UnitName
{
	const char* symbol;
	const char* uri;
	const char* label;
};

/** The units of the parameter table in LV2's units vocabulary. */
constexpr UnitName kUnits[] = {
    {"dB", "units:db", "decibels"},     {"%", "units:pc", "percent"},
    {"ms", "units:ms", "milliseconds"}, {"s", "units:s", "seconds"},
    {"Hz", "units:hz", "hertz"},
};

const UnitName* findUnit (const std::string& symbol)
{
	for (const UnitName& unit : kUnits)
		if (symbol == unit.symbol)
			return &unit;
	return nullptr;
}

std::string ascii (const Steinberg::char16* text)
{
	std::string result;
	for (; *text; ++text)
		result += *text < 128 ? static_cast<char> (*text) : '?';
	return result;
}

/** A unit of our own per parameter: LV2's unit (by conversion factor 1) with the display
    precision of the parameter, e.g. "%.2f dB". */
std::string unitOf (const PlugParamDefinition& definition, const UnitName& unit)
{
	const std::string symbol = unit.symbol;
	const std::string render = "%." + std::to_string (definition.precision) + "f" +
	                           (symbol == "%" ? "%%" : " " + symbol);
	std::ostringstream text;
	text << "        units:unit [\n"
	     << "            a units:Unit ;\n"
	     << "            rdfs:label " << turtleString (unit.label) << " ;\n"
	     << "            units:symbol " << turtleString (symbol) << " ;\n"
	     << "            units:render " << turtleString (render) << " ;\n"
	     << "            units:conversion [ units:to " << unit.uri << " ; units:factor 1.0 ]\n"
	     << "        ] ;\n";
	return text.str ();
}

bool describeControlPort (const PlugParamDefinition& definition, std::ostringstream& text,
                          std::string& error)
{
	text << "    lv2:port [\n"
	     << "        a lv2:InputPort , lv2:ControlPort ;\n"
	     << "        lv2:index " << definition.tag << " ;\n"
	     << "        lv2:symbol " << turtleString (controlPortSymbol (definition)) << " ;\n"
	     << "        lv2:name " << turtleString (controlPortName (definition)) << " ;\n";
	if (isEnabledPort (definition))
	{
		text << "        lv2:designation lv2:enabled ;\n"
		     << "        lv2:portProperty lv2:toggled , lv2:integer ;\n"
		     << "        lv2:default " << static_cast<int> (defaultPortValue (definition)) << " ;\n"
		     << "        lv2:minimum 0 ;\n"
		     << "        lv2:maximum 1\n";
	}
	else
	{
		const std::string symbol = ascii (definition.units);
		const UnitName* unit = findUnit (symbol);
		if (!unit)
		{
			error = "no LV2 unit for '" + symbol + "' of " + controlPortName (definition);
			return false;
		}
		text << unitOf (definition, *unit);
		if (definition.mapping == PlugParamMapping::exponential)
			text << "        lv2:portProperty pprops:logarithmic ;\n";
		text << "        lv2:default " << turtleNumber (definition.defaultPlain) << " ;\n"
		     << "        lv2:minimum " << turtleNumber (definition.minPlain) << " ;\n"
		     << "        lv2:maximum " << turtleNumber (definition.maxPlain) << "\n";
	}
	text << "    ] ;\n";
	return true;
}

std::string maintainer ()
{
	return std::string ("    doap:maintainer [\n") + "        foaf:name " + turtleString (kPlugVendor) +
	       " ;\n        foaf:homepage <" + kPlugVendorUrl + "> ;\n        foaf:mbox <" +
	       kPlugVendorEmail + ">\n    ]";
}

/** The plug-in's own state properties, declared so that their uses in presets and saved
    states refer to known properties. */
void describeStateProperties (std::ostringstream& text)
{
	text << "\n"
	     << "<" << kComponentStateUri << ">\n"
	     << "    a rdf:Property ;\n"
	     << "    rdfs:label \"component state\" ;\n"
	     << "    rdfs:comment \"The plug-in's 124-byte state, as the VST 3 plug-in saves it.\" .\n"
	     << "\n"
	     << "<" << kPortValuesUri << ">\n"
	     << "    a rdf:Property ;\n"
	     << "    rdfs:label \"port values\" ;\n"
	     << "    rdfs:comment \"The control port values the component state was saved with.\" .\n";
}

void describeAudioPort (uint32_t index, bool input, int channel, std::ostringstream& text)
{
	const char* side = channel == 0 ? "left" : "right";
	const char* direction = input ? "in" : "out";
	text << "    lv2:port [\n"
	     << "        a lv2:AudioPort , " << (input ? "lv2:InputPort" : "lv2:OutputPort") << " ;\n"
	     << "        lv2:index " << index << " ;\n"
	     << "        lv2:symbol \"" << direction << "_" << side << "\" ;\n"
	     << "        lv2:name \"" << (channel == 0 ? "Left " : "Right ")
	     << (input ? "In" : "Out") << "\"\n"
	     << "    ]";
}

} // namespace

bool describePlugin (std::string& turtle, std::string& error)
{
	std::ostringstream text;
	text << kTurtlePrefixes << "\n"
	     << "<urn:olvana-soft>\n"
	     << "    a doap:Project ;\n"
	     << "    doap:name " << turtleString (kPlugVendor) << " ;\n"
	     << maintainer () << " .\n\n"
	     << "<" << kPluginUri << ">\n"
	     << "    a lv2:Plugin , lv2:ReverbPlugin ;\n"
	     << "    doap:name " << turtleString (kPlugName) << " ;\n"
	     << "    lv2:project <urn:olvana-soft> ;\n"
	     << "    lv2:minorVersion " << kPlugVersionMinor << " ;\n"
	     << "    lv2:microVersion " << kPlugVersionMicro << " ;\n"
	     << "    lv2:optionalFeature lv2:hardRTCapable , urid:map ;\n"
	     << "    lv2:extensionData state:interface ;\n"
	     << "    ui:ui <" << kUiUri << "> , <" << kGtkUiUri << "> , <" << kExternalUiUri << "> ;\n";
	for (const PlugParamDefinition& definition : kPlugParams)
		if (!describeControlPort (definition, text, error))
			return false;
	for (int channel = 0; channel < 2; ++channel)
	{
		describeAudioPort (kAudioInPorts[channel], true, channel, text);
		text << " ;\n";
	}
	for (int channel = 0; channel < 2; ++channel)
	{
		describeAudioPort (kAudioOutPorts[channel], false, channel, text);
		text << (channel == 0 ? " ;\n" : " .\n");
	}
	describeStateProperties (text);
	text << "\n"
	     << "<" << kUiUri << ">\n"
	     << "    a ui:X11UI ;\n"
	     << "    ui:binary <" << kUiModule << "> ;\n"
	     << "    lv2:requiredFeature ui:parent , ui:idleInterface ;\n"
	     << "    lv2:optionalFeature ui:resize , ui:touch , urid:map , opts:options ;\n"
	     << "    opts:supportedOption ui:scaleFactor ;\n"
	     << "    lv2:extensionData ui:idleInterface , opts:interface .\n"
	     << "\n"
	     << "<" << kGtkUiUri << ">\n"
	     << "    a ui:Gtk3UI ;\n"
	     << "    ui:binary <" << kUiModule << "> ;\n"
	     << "    lv2:optionalFeature ui:resize , ui:touch , urid:map , opts:options ;\n"
	     << "    opts:supportedOption ui:scaleFactor ;\n"
	     << "    lv2:extensionData opts:interface .\n"
	     << "\n"
	     << "<" << kExternalUiUri << ">\n"
	     << "    a kx:Widget ;\n"
	     << "    ui:binary <" << kUiModule << "> ;\n"
	     << "    lv2:requiredFeature kx:Host ;\n"
	     << "    lv2:optionalFeature ui:touch , urid:map , opts:options ;\n"
	     << "    opts:supportedOption ui:scaleFactor ;\n"
	     << "    lv2:extensionData opts:interface .\n";
	turtle = text.str ();
	return true;
}

} // namespace lv2
} // namespace velune
