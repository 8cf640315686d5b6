#include "xmlreader.h"

#include <pugixml.hpp>

namespace VSTGUI {

namespace {

void copyElement (const pugi::xml_node& node, XmlElement& element)
{
	element.name = node.name ();
	for (const auto& attribute : node.attributes ())
		element.attributes.emplace_back (attribute.name (), attribute.value ());
	for (const auto& child : node.children ())
		if (child.type () == pugi::node_element)
			copyElement (child, element.children.emplace_back ());
}

} // namespace

bool readXmlFile (const std::filesystem::path& file, XmlElement& root, std::string& error)
{
	pugi::xml_document document;
	auto result = document.load_file (file.c_str ());
	if (!result)
	{
		error = result.status == pugi::status_file_not_found
		            ? "cannot be opened"
		            : std::string ("malformed XML: ") + result.description ();
		return false;
	}
	root = {};
	copyElement (document.document_element (), root);
	return true;
}

} // namespace VSTGUI
