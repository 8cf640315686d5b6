#include "turtle.h"

#include <charconv>

namespace velune {
namespace lv2 {

const char* const kTurtlePrefixes =
    "@prefix atom:   <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix doap:   <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf:   <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix kx:     <http://kxstudio.sf.net/ns/lv2ext/external-ui#> .\n"
    "@prefix lv2:    <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix opts:   <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
    "@prefix pset:   <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf:    <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs:   <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix state:  <http://lv2plug.in/ns/ext/state#> .\n"
    "@prefix ui:     <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix units:  <http://lv2plug.in/ns/extensions/units#> .\n"
    "@prefix urid:   <http://lv2plug.in/ns/ext/urid#> .\n"
    "@prefix xsd:    <http://www.w3.org/2001/XMLSchema#> .\n";

namespace {

template <typename Number>
std::string shortestDecimal (Number value)
{
	char buffer[64];
	const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value);
	std::string text (buffer, result.ptr);
	if (text.find_first_of (".e") == std::string::npos)
		text += ".0";
	return text;
}

} // namespace

std::string turtleNumber (double value)
{
	return shortestDecimal (value);
}

std::string turtleNumber (float value)
{
	return shortestDecimal (value);
}

std::string turtleString (const std::string& text)
{
	std::string literal = "\"";
	for (char c : text)
	{
		if (c == '"' || c == '\\')
			literal += '\\';
		literal += c;
	}
	return literal + "\"";
}

} // namespace lv2
} // namespace velune
