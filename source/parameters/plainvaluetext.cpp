#include "plainvaluetext.h"

#include <cmath>
#include <cstdio>

namespace Steinberg {
namespace Vst {

namespace {
// A String128: 127 units of text and the terminator.
constexpr int kTextCapacity = 128;
} // namespace

void printPlainValue (ParamValue plain, int32 precision, String128 string)
{
	char text[kTextCapacity];
	const int length = std::snprintf (text, sizeof (text), "%.*lf", precision, plain);
	if (length <= 0 || length >= kTextCapacity)
	{
		string[0] = 0;
		return;
	}
	for (int i = 0; i <= length; ++i)
		string[i] = static_cast<TChar> (text[i]);
}

bool readPlainValue (const TChar* string, ParamValue& plain)
{
	if (!string)
		return false;
	// A number is written in ASCII, so the text is read up to its first unit
	// outside ASCII (which would end the number anyway); no UTF-16 decoding,
	// so an unpaired surrogate is just such a unit.
	char text[kTextCapacity];
	int length = 0;
	for (; string[length] != 0 && string[length] < 0x80; ++length)
	{
		if (length == kTextCapacity - 1)
			return false;
		text[length] = static_cast<char> (string[length]);
	}
	text[length] = 0;

	double value = 0.;
	if (std::sscanf (text, "%lf", &value) != 1 || !std::isfinite (value))
		return false;
	plain = value;
	return true;
}

} // namespace Vst
} // namespace Steinberg
