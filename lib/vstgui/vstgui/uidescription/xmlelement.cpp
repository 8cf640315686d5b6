/*
 * Lookups on a parsed element tree. Each is a linear scan in document order in which the first
 * matching attribute or child wins. The returned pointers point into the element itself, so they
 * are valid only while the element stays unchanged and alive.
 */
#include "xmlreader.h"

namespace VSTGUI {

const std::string* XmlElement::attribute (const std::string& attributeName) const
{
	for (const auto& [key, value] : attributes)
		if (key == attributeName)
			return &value;
	return nullptr;
}

std::string XmlElement::attributeOr (const std::string& attributeName) const
{
	auto value = attribute (attributeName);
	return value ? *value : std::string ();
}

const XmlElement* XmlElement::child (const std::string& childName) const
{
	for (const auto& element : children)
		if (element.name == childName)
			return &element;
	return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed (const std::string& childName) const
{
	std::vector<const XmlElement*> result;
	for (const auto& element : children)
		if (element.name == childName)
			result.push_back (&element);
	return result;
}

} // namespace VSTGUI
