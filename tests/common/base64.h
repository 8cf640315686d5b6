// Base64 text to bytes, for the tests that read states that LV2 hosts and
// tools write in Turtle (xsd:base64Binary).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velune {
namespace testing {

/** The bytes of base64 `text`; line breaks, spaces and the padding are skipped. */
inline std::vector<uint8_t> base64Decoded (const std::string& text)
{
	static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	std::vector<uint8_t> bytes;
	uint32_t group = 0;
	int bits = 0;
	for (char c : text)
	{
		const size_t value = digits.find (c);
		if (value == std::string::npos)
			continue;
		group = group << 6 | static_cast<uint32_t> (value);
		bits += 6;
		if (bits >= 8)
		{
			bits -= 8;
			bytes.push_back (static_cast<uint8_t> (group >> bits));
		}
	}
	return bytes;
}

} // namespace testing
} // namespace velune
