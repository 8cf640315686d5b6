#include "uiattributes.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace VSTGUI {

void UIAttributes::setAttribute (const std::string& name, const std::string& value)
{
	attributes[name] = value;
}

const std::string* UIAttributes::getAttributeValue (const std::string& name) const
{
	auto it = attributes.find (name);
	return it == attributes.end () ? nullptr : &it->second;
}

bool UIAttributes::hasAttribute (const std::string& name) const
{
	return attributes.count (name) != 0;
}

bool parseNumber (const std::string& text, double& value)
{
	const char* begin = text.c_str ();
	char* end = nullptr;
	double parsed = std::strtod (begin, &end);
	if (end == begin || !std::isfinite (parsed))
		return false;
	for (; *end; ++end)
		if (!std::isspace (static_cast<unsigned char> (*end)))
			return false;
	value = parsed;
	return true;
}

bool UIAttributes::getPointAttribute (const std::string& name, CPoint& value) const
{
	auto text = getAttributeValue (name);
	if (!text)
		return true;
	auto comma = text->find (',');
	if (comma == std::string::npos)
		return false;
	CPoint parsed;
	if (!parseNumber (text->substr (0, comma), parsed.x) ||
	    !parseNumber (text->substr (comma + 1), parsed.y))
		return false;
	value = parsed;
	return true;
}

bool UIAttributes::getDoubleAttribute (const std::string& name, double& value) const
{
	auto text = getAttributeValue (name);
	return !text || parseNumber (*text, value);
}

bool UIAttributes::getBooleanAttribute (const std::string& name, bool& value) const
{
	auto text = getAttributeValue (name);
	if (!text)
		return true;
	if (*text != "true" && *text != "false")
		return false;
	value = *text == "true";
	return true;
}

bool parseColorLiteral (const std::string& text, CColor& color)
{
	if ((text.size () != 7 && text.size () != 9) || text[0] != '#')
		return false;
	for (size_t i = 1; i < text.size (); ++i)
		if (!std::isxdigit (static_cast<unsigned char> (text[i])))
			return false;
	auto channel = [&] (size_t index) {
		return static_cast<uint8_t> (std::strtoul (text.substr (1 + 2 * index, 2).c_str (), nullptr, 16));
	};
	color = {channel (0), channel (1), channel (2), text.size () == 9 ? channel (3) : uint8_t {255}};
	return true;
}

} // namespace VSTGUI
