#pragma once

#include "../lib/ccolor.h"
#include "../lib/crect.h"

#include <map>
#include <string>

namespace VSTGUI {

/** The attributes of one element of a UI description, by name. */
class UIAttributes
{
public:
	void setAttribute (const std::string& name, const std::string& value);
	/** The value, or nullptr when the attribute is not there. */
	const std::string* getAttributeValue (const std::string& name) const;
	bool hasAttribute (const std::string& name) const;

	/** Readers of typed values; each answers false when the attribute is there but its text
	    is not of the type (and leaves `value` alone when the attribute is missing). */
	bool getPointAttribute (const std::string& name, CPoint& value) const;
	bool getDoubleAttribute (const std::string& name, double& value) const;
	bool getBooleanAttribute (const std::string& name, bool& value) const;

private:
	std::map<std::string, std::string> attributes;
};

/** "#RRGGBB" or "#RRGGBBAA" (hex digits) as a colour; false for anything else. */
bool parseColorLiteral (const std::string& text, CColor& color);
/** A decimal number that fills the whole text (surrounding blanks allowed). */
bool parseNumber (const std::string& text, double& value);

} // namespace VSTGUI
