#include "vst3strings.h"

#include "base/source/fstring.h"

namespace VSTGUI {

std::string toUTF8 (const Steinberg::Vst::TChar* text)
{
	if (!text)
		return {};
	Steinberg::String string (text);
	string.toMultiByte (Steinberg::kCP_Utf8);
	return string.text8 ();
}

void toString128 (const std::string& text, Steinberg::Vst::String128 string)
{
	Steinberg::String wide;
	wide.fromUTF8 (text.c_str ());
	const Steinberg::tchar* units = wide.text16 ();
	const Steinberg::int32 length = static_cast<Steinberg::int32> (wide.length ());
	constexpr Steinberg::int32 kCapacity = 127;
	Steinberg::int32 count = length < kCapacity ? length : kCapacity;
	// no high surrogate without its low one at the cut
	if (count < length && count > 0 && units[count - 1] >= 0xd800 && units[count - 1] < 0xdc00)
		--count;
	for (Steinberg::int32 i = 0; i < count; ++i)
		string[i] = units[i];
	string[count] = 0;
}

} // namespace VSTGUI
