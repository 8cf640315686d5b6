/*
 * Holds UTF-8 text in a std::string and lets it be compared with other texts and C strings, or
 * handed on as a C string pointer.
 */
#pragma once

#include "vstguibase.h"

#include <string>

namespace VSTGUI {

/** A UTF-8 text. */
class UTF8String
{
public:
	// A null pointer gives an empty text, never a missing string.
	UTF8String (UTF8StringPtr str = nullptr) : string (str ? str : "") {}
	UTF8String (std::string str) : string (std::move (str)) {}

	const std::string& getString () const { return string; }
	UTF8StringPtr data () const { return string.data (); }
	// The pointer comes from the held std::string, so it stays valid only while this object lives
	// unchanged.
	operator UTF8StringPtr () const { return data (); }
	bool empty () const { return string.empty (); }

	bool operator== (const UTF8String& other) const { return string == other.string; }
	bool operator!= (const UTF8String& other) const { return string != other.string; }
	// A null C string compares equal to an empty text.
	bool operator== (UTF8StringPtr other) const { return string == (other ? other : ""); }
	bool operator!= (UTF8StringPtr other) const { return !(*this == other); }

private:
	std::string string;
};

} // namespace VSTGUI
