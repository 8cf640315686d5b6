/*
 * Reads an XML file on Windows through XmlLite into an XmlElement tree. readXmlFile opens the file
 * as a read stream and creates a reader with DTD processing prohibited. It then walks the node
 * stream, appending an element for each start tag under the innermost element that is still open.
 * readAttributes copies each element's attributes, and utf8 converts every name and value from
 * UTF-16 to UTF-8. Text, comments and other node kinds are skipped.
 */
#include "xmlreader.h"

#include <windows.h>
#include <shlwapi.h>
#include <xmllite.h>
#include <wrl/client.h>

namespace VSTGUI {

namespace {

using Microsoft::WRL::ComPtr;

std::string utf8 (const wchar_t* text, UINT length)
{
	if (length == 0)
		return {};
	// The first call only measures and the second converts. Because the length is explicit, no
	// terminator is counted or written, so the string holds exactly the UTF-8 bytes; e.g. L"é" of
	// length 1 gives 2 bytes.
	const int size = WideCharToMultiByte (CP_UTF8, 0, text, static_cast<int> (length), nullptr, 0,
	                                      nullptr, nullptr);
	std::string result (static_cast<size_t> (size), '\0');
	WideCharToMultiByte (CP_UTF8, 0, text, static_cast<int> (length), result.data (), size, nullptr,
	                     nullptr);
	return result;
}

std::string localName (IXmlReader* reader)
{
	const wchar_t* name = nullptr;
	UINT length = 0;
	return SUCCEEDED (reader->GetLocalName (&name, &length)) ? utf8 (name, length) : std::string ();
}

std::string describe (HRESULT result, IXmlReader* reader)
{
	UINT line = 0, column = 0;
	reader->GetLineNumber (&line);
	reader->GetLinePosition (&column);
	char text[96];
	snprintf (text, sizeof text, "error 0x%08lx at line %u, column %u",
	          static_cast<unsigned long> (result), line, column);
	return text;
}

/** Reads the current element's attributes and moves back to the element. */
HRESULT readAttributes (IXmlReader* reader, XmlElement& element)
{
	// S_FALSE from MoveToFirstAttribute or MoveToNextAttribute ends the loop without counting as a
	// failure. MoveToElement then puts the reader back on the element so that the next Read
	// continues from there.
	HRESULT result = reader->MoveToFirstAttribute ();
	for (; result == S_OK; result = reader->MoveToNextAttribute ())
	{
		const wchar_t* value = nullptr;
		UINT length = 0;
		if (FAILED (reader->GetValue (&value, &length)))
			return E_FAIL;
		element.attributes.emplace_back (localName (reader), utf8 (value, length));
	}
	if (FAILED (result))
		return result;
	return reader->MoveToElement ();
}

} // namespace

bool readXmlFile (const std::filesystem::path& file, XmlElement& root, std::string& error)
{
	ComPtr<IStream> stream;
	if (FAILED (SHCreateStreamOnFileEx (file.c_str (), STGM_READ | STGM_SHARE_DENY_WRITE,
	                                    FILE_ATTRIBUTE_NORMAL, FALSE, nullptr, &stream)))
	{
		error = "cannot be opened";
		return false;
	}
	ComPtr<IXmlReader> reader;
	if (FAILED (CreateXmlReader (__uuidof (IXmlReader), reinterpret_cast<void**> (reader.GetAddressOf ()), nullptr)) ||
	    FAILED (reader->SetProperty (XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) ||
	    FAILED (reader->SetInput (stream.Get ())))
	{
		error = "cannot be read: no XML reader";
		return false;
	}

	root = {};
	// Pointers into the children vectors stay valid because a new child is only ever added to the
	// deepest open element. All earlier siblings of that child are already closed and no longer
	// held here.
	std::vector<XmlElement*> open;  // the elements whose end is still to come
	bool haveRoot = false;
	XmlNodeType type;
	HRESULT result;
	// Read returns S_FALSE at the end of the input, which leaves the loop without being a failure.
	while ((result = reader->Read (&type)) == S_OK)
	{
		if (type == XmlNodeType_Element)
		{
			// Once the root has been closed, any further start tag would be a second top-level
			// element, so the loop stops.
			if (open.empty () && haveRoot)
			{
				result = E_FAIL;  // a second document element
				break;
			}
			XmlElement* element = open.empty () ? &root : &open.back ()->children.emplace_back ();
			haveRoot = true;
			element->name = localName (reader.Get ());
			// Asked before readAttributes moves onto the attributes. An empty element such as <a/>
			// has no end tag, so it is never pushed onto open.
			const bool empty = reader->IsEmptyElement ();
			if (FAILED (result = readAttributes (reader.Get (), *element)))
				break;
			if (!empty)
				open.push_back (element);
		}
		else if (type == XmlNodeType_EndElement && !open.empty ())
			open.pop_back ();
	}
	// Also fails for a file with no element at all, or one that ends while elements are still
	// open.
	if (FAILED (result) || !haveRoot || !open.empty ())
	{
		error = "malformed XML: " + (FAILED (result) ? describe (result, reader.Get ())
		                                             : std::string ("no complete document element"));
		return false;
	}
	return true;
}

} // namespace VSTGUI
