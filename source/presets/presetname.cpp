// The names a preset can have: file names that every system takes.
#include "presetlibrary.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace velune {
namespace presets {

namespace {

constexpr size_t kMaxNameLength = 100;

/** The code points of `text`, or nothing when it is no valid UTF-8 (overlong forms,
    surrogates and values above U+10FFFF included). */
std::optional<std::u32string> decodeUtf8 (const std::string& text)
{
	std::u32string decoded;
	for (size_t at = 0; at < text.size ();)
	{
		const auto lead = static_cast<unsigned char> (text[at]);
		const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
		if (length == 0 || at + length > text.size ())
			return std::nullopt;
		char32_t point = length == 1 ? lead : lead & (0x7F >> length);
		for (size_t k = 1; k < length; ++k)
		{
			const auto next = static_cast<unsigned char> (text[at + k]);
			if ((next & 0xC0) != 0x80)
				return std::nullopt;
			point = point << 6 | (next & 0x3F);
		}
		constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
		if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
			return std::nullopt;
		decoded += point;
		at += length;
	}
	return decoded;
}

bool isControl (char32_t point)
{
	return point < 0x20 || (point >= 0x7F && point <= 0x9F);
}

/** CON, PRN, AUX, NUL, COM1..9, LPT1..9: Windows opens the device for these names, also
    with an extension, in any case, and with spaces before the extension. */
bool isWindowsDeviceName (const std::string& name)
{
	std::string base = name.substr (0, name.find ('.'));
	while (!base.empty () && base.back () == ' ')
		base.pop_back ();
	for (char& c : base)
		c = static_cast<char> (std::toupper (static_cast<unsigned char> (c)));
	for (const char* device : {"CON", "PRN", "AUX", "NUL"})
		if (base == device)
			return true;
	return base.size () == 4 && (base.compare (0, 3, "COM") == 0 || base.compare (0, 3, "LPT") == 0) &&
	       base[3] >= '1' && base[3] <= '9';
}

} // namespace

bool checkPresetName (const std::string& name, std::string& reason)
{
	const std::optional<std::u32string> points = decodeUtf8 (name);
	if (!points)
		reason = "the name is not valid text (UTF-8)";
	else if (points->find_first_not_of (U' ') == std::u32string::npos)
		reason = "a preset needs a name";
	else if (points->size () > kMaxNameLength)
		reason = "the name is longer than 100 characters";
	else if (points->find_first_of (U"/\\") != std::u32string::npos)
		reason = "a name cannot hold / or \\, which separate folders";
	else if (points->find_first_of (U"<>:\"|?*") != std::u32string::npos)
		reason = "a name cannot hold < > : \" | ? or *, which Windows does not allow in file names";
	else if (std::any_of (points->begin (), points->end (), isControl))
		reason = "a name cannot hold control characters";
	else if (points->back () == U'.' || points->back () == U' ')
		reason = "a name cannot end in a dot or a space, which Windows drops";
	else if (isWindowsDeviceName (name))
		reason = "\"" + name + "\" names a device on Windows, not a file";
	else
		return true;
	return false;
}

} // namespace presets
} // namespace velune
