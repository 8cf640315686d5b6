#include "moduleinfojson.h"

#include "pluginterfaces/base/funknown.h"

#include <cstdio>
#include <sstream>

namespace velune {
namespace moduleinfo {

using namespace Steinberg;

namespace {

/** `text` as a JSON string. */
std::string quoted (const std::string& text)
{
	std::string result = "\"";
	for (const char c : text)
	{
		if (c == '"' || c == '\\')
			result += {'\\', c};
		else if (static_cast<unsigned char> (c) < 0x20)
		{
			char escape[8];
			std::snprintf (escape, sizeof escape, "\\u%04x", static_cast<unsigned> (c));
			result += escape;
		}
		else
			result += c;
	}
	return result + "\"";
}

/** A fixed-size text field of the SDK's structures, up to its end or its first zero. */
template <size_t size>
std::string field (const char8 (&text)[size])
{
	size_t length = 0;
	while (length < size && text[length] != 0)
		++length;
	return std::string (text, length);
}

std::vector<std::string> subCategoriesOf (const std::string& text)
{
	std::vector<std::string> parts;
	std::istringstream stream (text);
	for (std::string part; std::getline (stream, part, '|');)
		parts.push_back (part);
	return parts;
}

std::string classId (const TUID cid)
{
	char8 text[33] = {};
	FUID::fromTUID (cid).toString (text);
	return text;
}

/** Writes JSON with two spaces of indentation a level, the members of an object or an
    array each on a line of its own. */
class JsonWriter
{
public:
	void beginObject (const std::string& key = {}) { begin (key, '{'); }
	void endObject () { end ('}'); }
	void beginArray (const std::string& key = {}) { begin (key, '['); }
	void endArray () { end (']'); }
	void member (const std::string& key, const std::string& value) { line (key, quoted (value)); }
	void member (const std::string& key, bool value) { line (key, value ? "true" : "false"); }
	void member (const std::string& key, int64 value) { line (key, std::to_string (value)); }
	void element (const std::string& value) { line ({}, quoted (value)); }
	void emptyArray (const std::string& key) { line (key, "[]"); }

	std::string text () const { return out.str () + "\n"; }

private:
	void line (const std::string& key, const std::string& value)
	{
		if (!firstMember)
			out << ",";
		if (depth > 0)
			out << "\n" << std::string (static_cast<size_t> (depth) * 2, ' ');
		if (!key.empty ())
			out << quoted (key) << ": ";
		out << value;
		firstMember = false;
	}
	void begin (const std::string& key, char bracket)
	{
		line (key, std::string (1, bracket));
		++depth;
		firstMember = true;
	}
	void end (char bracket)
	{
		--depth;
		if (!firstMember)
			out << "\n" << std::string (static_cast<size_t> (depth) * 2, ' ');
		out << bracket;
		firstMember = false;
	}

	std::ostringstream out;
	int depth = 0;
	bool firstMember = true;
};

void writeFactoryInfo (const PFactoryInfo& factory, JsonWriter& json)
{
	json.beginObject ("Factory Info");
	json.member ("Vendor", field (factory.vendor));
	json.member ("URL", field (factory.url));
	json.member ("E-Mail", field (factory.email));
	json.beginObject ("Flags");
	json.member ("Unicode", (factory.flags & PFactoryInfo::kUnicode) != 0);
	json.member ("Classes Discardable", (factory.flags & PFactoryInfo::kClassesDiscardable) != 0);
	json.member ("Component Non Discardable", (factory.flags & PFactoryInfo::kComponentNonDiscardable) != 0);
	json.endObject ();
	json.endObject ();
}

void writeClass (const PClassInfo2& info, const std::string& factoryVendor, JsonWriter& json)
{
	const std::string vendor = field (info.vendor);
	json.beginObject ();
	json.member ("CID", classId (info.cid));
	json.member ("Category", field (info.category));
	json.member ("Name", field (info.name));
	json.member ("Vendor", vendor.empty () ? factoryVendor : vendor);
	json.member ("Version", field (info.version));
	json.member ("SDKVersion", field (info.sdkVersion));
	const std::vector<std::string> subCategories = subCategoriesOf (field (info.subCategories));
	if (!subCategories.empty ())
	{
		json.beginArray ("Sub Categories");
		for (const std::string& subCategory : subCategories)
			json.element (subCategory);
		json.endArray ();
	}
	json.member ("Class Flags", static_cast<int64> (info.classFlags));
	json.member ("Cardinality", static_cast<int64> (info.cardinality));
	json.emptyArray ("Snapshots");
	json.endObject ();
}

} // namespace

std::string moduleInfoJson (const ModuleInfo& info)
{
	JsonWriter json;
	json.beginObject ();
	json.member ("Name", info.name);
	json.member ("Version", info.version);
	writeFactoryInfo (info.factory, json);
	json.beginArray ("Classes");
	for (const PClassInfo2& classInfo : info.classes)
		writeClass (classInfo, field (info.factory.vendor), json);
	json.endArray ();
	json.endObject ();
	return json.text ();
}

} // namespace moduleinfo
} // namespace velune
