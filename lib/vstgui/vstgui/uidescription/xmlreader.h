// The XML layer of the UI description reader: a file read into a small tree of elements.
// Linux reads it with pugixml (pugixmlreader.cpp), Windows with its own XmlLite
// (xmllitereader.cpp).
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace VSTGUI {

/** One element: its name, its attributes in document order and its child elements (text,
    comments and processing instructions are left out). */
struct XmlElement
{
	std::string name;
	std::vector<std::pair<std::string, std::string>> attributes;
	std::vector<XmlElement> children;

	/** The attribute's value; null when the element lacks it. */
	const std::string* attribute (const std::string& attributeName) const;
	/** The attribute's value; empty when the element lacks it. */
	std::string attributeOr (const std::string& attributeName) const;
	/** The first child of that name; null when there is none. */
	const XmlElement* child (const std::string& childName) const;
	/** The children of that name, in document order. */
	std::vector<const XmlElement*> childrenNamed (const std::string& childName) const;
};

/** Reads `file` (UTF-8 names and values) into `root`, its document element. False with
    `error` telling why: "cannot be opened" or "malformed XML: ..." with the reader's reason. */
bool readXmlFile (const std::filesystem::path& file, XmlElement& root, std::string& error);

} // namespace VSTGUI
