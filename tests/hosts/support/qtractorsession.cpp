#include "qtractorsession.h"

#include "base64.h"
#include "lv2ports.h"
#include "lv2uris.h"
#include "plugparamblock.h"
#include "plugparamcontroller.h"
#include "plugparams.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>
#include <zlib.h>

namespace velune {
namespace testing {

using namespace Steinberg::Vst;

namespace {

/** Qtractor's key of a saved CLAP state: the state's bytes, compressed as an LV2 state's
    Turtle, in base64 over indented lines. */
constexpr char kQtractorClapStateKey[] = "state";

/** Qtractor's key of a saved LV2 state: the state as Turtle, compressed (Qt's qCompress:
    the length, 4 bytes big-endian, then a zlib stream) and written in base64. */
constexpr char kQtractorLv2StateKey[] = "urn:qtractor:state#key";

/** `text` as XML character data. */
std::string xmlText (const std::string& text)
{
	std::string escaped;
	for (char c : text)
		escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string (1, c);
	return escaped;
}

std::string number (double value)
{
	char text[32];
	std::snprintf (text, sizeof (text), "%.9g", value);
	return text;
}

/** `data` as Qt's qCompress makes it. */
std::vector<uint8_t> qCompressed (const std::vector<uint8_t>& data)
{
	uLongf length = compressBound (static_cast<uLong> (data.size ()));
	std::vector<uint8_t> compressed (4 + length);
	for (int k = 0; k < 4; ++k)
		compressed[k] = static_cast<uint8_t> (data.size () >> (24 - 8 * k));
	if (compress (compressed.data () + 4, &length, data.data (), static_cast<uLong> (data.size ())) != Z_OK)
		return {};
	compressed.resize (4 + length);
	return compressed;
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

/** The parameter's name as the format names it to Qtractor: the LV2 port's name, the CLAP
    parameter's (its title). */
std::string parameterName (PluginFormat format, ParamID tag)
{
	if (format == PluginFormat::lv2)
		return lv2::controlPortName (kPlugParams[tag]);
	std::string title;
	for (const Steinberg::char16* c = kPlugParams[tag].title; *c; ++c)
		title += static_cast<char> (*c);  // the titles are ASCII
	return title;
}

bool clapComponentState (const pugi::xml_node& plugin, std::vector<uint8_t>& state, std::string& error)
{
	const pugi::xml_node config =
	    plugin.child ("configs").find_child_by_attribute ("config", "key", kQtractorClapStateKey);
	std::string bytes;
	if (!config)
		error = "the plug-in has no saved CLAP state";
	else if (!qUncompressed (base64Decoded (config.text ().get ()), bytes))
		error = "the saved CLAP state does not uncompress";
	else
		state.assign (bytes.begin (), bytes.end ());
	return error.empty ();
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

/** The <configs> of a CLAP plug-in at `values`, as Qtractor saves them: its state, whose
    values are those of the parameters in the session. (Qtractor 0.9.31 restores a CLAP
    plug-in from its state: the parameter values it sends on loading a session do not
    reach the plug-in.) */
std::string clapConfigs (const PluginUnderTest& plugin, const PlainValues& values)
{
	PlugParamBlock block;
	for (const auto& [tag, value] : values)
		setParamValue (block, tag, qtractorValue (plugin, tag, value));
	auto stream = Steinberg::owned (new Steinberg::MemoryStream);
	writePlugState (block, stream);
	const auto* data = reinterpret_cast<const uint8_t*> (stream->getData ());
	const std::vector<uint8_t> state (data, data + stream->getSize ());
	return "     <configs>\n      <config key=\"" + std::string (kQtractorClapStateKey) + "\">" +
	       base64Encoded (qCompressed (state)) + "</config>\n     </configs>\n";
}

} // namespace

double qtractorValue (const PluginUnderTest& plugin, ParamID tag, double plain)
{
	if (plugin.format == PluginFormat::lv2)
		return plain;
	auto parameters = Steinberg::owned (new PlugParamController);
	parameters->initialize (nullptr);
	char text[32];
	std::snprintf (text, sizeof (text), "%g", static_cast<float> (parameters->plainParamToNormalized (tag, plain)));
	parameters->terminate ();
	return std::strtod (text, nullptr);
}

std::string qtractorSession (const PluginUnderTest& plugin, const std::string& trackName,
                             const PlainValues& values, int editorType)
{
	std::ostringstream params;
	for (const auto& [tag, value] : values)
		params << "      <param index=\"" << tag << "\" name=\"" << parameterName (plugin.format, tag) << "\">"
		       << number (qtractorValue (plugin, tag, value)) << "</param>\n";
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
	        << "     <filename>" << xmlText (plugin.filename) << "</filename>\n"
	        << "     <index>0</index>\n"
	        << "     <activated>true</activated>\n"
	        << (plugin.format == PluginFormat::clap ? clapConfigs (plugin, values) : "")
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
		case PluginFormat::clap: return clapComponentState (node, saved.componentState, error);
	}
	return false;
}

} // namespace testing
} // namespace velune
