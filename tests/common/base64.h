// Base64 text and bytes, for the tests that read states that LV2 hosts and
// tools write in Turtle (xsd:base64Binary), and states in host sessions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velune {
namespace testing {

inline const std::string& base64Digits ()
{
	static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	return digits;
}

/** The bytes of base64 `text`; line breaks, spaces and the padding are skipped. */
inline std::vector<uint8_t> base64Decoded (const std::string& text)
{
	const std::string& digits = base64Digits ();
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

/** `bytes` in base64, padded, on one line. */
inline std::string base64Encoded (const std::vector<uint8_t>& bytes)
{
	const std::string& digits = base64Digits ();
	std::string text;
	for (size_t at = 0; at < bytes.size (); at += 3)
	{
		const size_t count = bytes.size () - at < 3 ? bytes.size () - at : 3;
		uint32_t group = 0;
		for (size_t k = 0; k < 3; ++k)
			group = group << 8 | (k < count ? bytes[at + k] : 0u);
		for (size_t k = 0; k < 4; ++k)
			text += k <= count ? digits[group >> (18 - 6 * k) & 63] : '=';
	}
	return text;
}

} // namespace testing
} // namespace velune
