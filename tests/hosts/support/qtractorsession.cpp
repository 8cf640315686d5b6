#include "qtractorsession.h"

#include "base64.h"
#include "lv2ports.h"
#include "lv2uris.h"
#include "plugparams.h"

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>
#include <zlib.h>

namespace velune {
namespace testing {

using namespace Steinberg::Vst;

namespace {

/** Qtractor's key of a saved LV2 state: the state as Turtle, compressed (Qt's qCompress:
    the length, 4 bytes big-endian, then a zlib stream) and written in base64. */
constexpr char kQtractorLv2StateKey[] = "urn:qtractor:state#key";

std::string number (double value)
{
	char text[32];
	std::snprintf (text, sizeof (text), "%.9g", value);
	return text;
}

bool qUncompressed (const std::vector<uint8_t>& data, std::string& text)
{
	if (data.size () < 4)
		return false;
	uLongf length = (uLongf (data[0]) << 24) | (uLongf (data[1]) << 16) | (uLongf (data[2]) << 8) | data[3];
	text.assign (length, '\0');
	if (uncompress (reinterpret_cast<Bytef*> (text.data ()), &length, data.data () + 4,
	                static_cast<uLong> (data.size () - 4)) != Z_OK)
		return false;
	text.resize (length);
	return true;
}

/** The text of the literal after `property` in Turtle `turtle` (an xsd:base64Binary
    written as """...""" or "..."). */
bool literalOf (const std::string& turtle, const std::string& property, std::string& value)
{
	const size_t at = turtle.find ("<" + property + ">");
	const size_t quote = at == std::string::npos ? at : turtle.find ('"', at);
	const size_t start = quote == std::string::npos ? quote : turtle.find_first_not_of ('"', quote);
	const size_t end = start == std::string::npos ? start : turtle.find ('"', start);
	if (end == std::string::npos)
		return false;
	value = turtle.substr (start, end - start);
	return true;
}

bool lv2ComponentState (const pugi::xml_node& plugin, std::vector<uint8_t>& state, std::string& error)
{
	const pugi::xml_node config =
	    plugin.child ("configs").find_child_by_attribute ("config", "key", kQtractorLv2StateKey);
	std::string turtle, encoded;
	if (!config)
		error = "the plug-in has no saved LV2 state";
	else if (!qUncompressed (base64Decoded (config.text ().get ()), turtle))
		error = "the saved LV2 state does not uncompress";
	else if (!literalOf (turtle, lv2::kComponentStateUri, encoded))
		error = "the saved LV2 state holds no component state:\n" + turtle;
	else
		state = base64Decoded (encoded);
	return error.empty ();
}

} // namespace

std::string qtractorSession (const PluginUnderTest& plugin, const std::string& trackName,
                             const PlainValues& values, int editorType)
{
	std::ostringstream params;
	for (const auto& [tag, value] : values)
		params << "      <param index=\"" << tag << "\" name=\"" << lv2::controlPortName (kPlugParams[tag])
		       << "\">" << number (value) << "</param>\n";
	std::ostringstream session;
	session << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
	        << "<!DOCTYPE qtractorSession>\n"
	        << "<session version=\"0.9.31\" name=\"velune\">\n"
	        << " <properties>\n  <sample-rate>48000</sample-rate>\n </properties>\n"
	        << " <devices>\n  <audio-engine>\n"
	        << "   <audio-bus name=\"Master\" mode=\"duplex\">\n"
	        << "    <channels>2</channels>\n    <auto-connect>false</auto-connect>\n"
	        << "   </audio-bus>\n  </audio-engine>\n </devices>\n"
	        << " <tracks>\n"
	        << "  <track name=\"" << trackName << "\" type=\"audio\">\n"
	        << "   <properties>\n    <input-bus>Master</input-bus>\n    <output-bus>Master</output-bus>\n"
	        << "   </properties>\n"
	        << "   <plugins>\n"
	        << "    <plugin type=\"" << plugin.qtractorType << "\">\n"
	        << "     <filename>" << plugin.filename << "</filename>\n"
	        << "     <index>0</index>\n"
	        << "     <activated>true</activated>\n"
	        << "     <params>\n"
	        << params.str ()
	        << "     </params>\n";
	if (editorType > 0)
		session << "     <editor-type>" << editorType << "</editor-type>\n";
	session << "    </plugin>\n"
	        << "   </plugins>\n"
	        << "  </track>\n"
	        << " </tracks>\n"
	        << "</session>\n";
	return session.str ();
}

bool readSavedPlugin (const PluginUnderTest& plugin, const std::string& sessionFile, SavedPlugin& saved,
                      std::string& error)
{
	pugi::xml_document document;
	const pugi::xml_parse_result parsed = document.load_file (sessionFile.c_str ());
	if (!parsed)
	{
		error = sessionFile + ": " + parsed.description ();
		return false;
	}
	const pugi::xml_node node =
	    document.select_node (("//plugin[@type='" + plugin.qtractorType + "']").c_str ()).node ();
	if (!node)
	{
		error = sessionFile + " holds no " + plugin.qtractorType + " plug-in";
		return false;
	}
	saved = {};
	for (const pugi::xml_node& param : node.child ("params").children ("param"))
		saved.values[param.attribute ("index").as_uint ()] = param.text ().as_double ();
	switch (plugin.format)
	{
		case PluginFormat::lv2: return lv2ComponentState (node, saved.componentState, error);
	}
	return false;
}

} // namespace testing
} // namespace velune
