// Small helpers shared by the controller tests: an initialised controller,
// text conversion and state streams.
#pragma once

#include "plugcontroller.h"
#include "plugparamblock.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Steinberg {
namespace Vst {

/** The ASCII text of a UTF-16 string. */
inline std::string ascii (const TChar* string)
{
	std::string text;
	for (const TChar* c = string; *c; ++c)
		text.push_back (static_cast<char> (*c));
	return text;
}

/** The text of a UTF-16 string as the SDK takes typed text (TChar is wchar_t on Windows). */
inline TChar* typedText (std::u16string& text)
{
	static_assert (sizeof (TChar) == sizeof (char16_t));
	return reinterpret_cast<TChar*> (text.data ());
}

/** A controller initialised with a host context, terminated at the end. */
class ControllerTest : public ::testing::Test
{
protected:
	void SetUp () override { ASSERT_EQ (controller->initialize (&host), kResultOk); }
	void TearDown () override { controller->terminate (); }

	/** Display text of `valueNormalized` for `tag`, written into a heap block of exactly
	    the host's 128 units, so that AddressSanitizer reports any write past it;
	    "<failed>" when the call fails, "<unterminated>" when the text does not end
	    inside the block. */
	std::string text (ParamID tag, ParamValue valueNormalized)
	{
		auto string = std::make_unique<TChar[]> (128);
		std::fill_n (string.get (), 128, TChar ('#'));
		if (controller->getParamStringByValue (tag, valueNormalized, string.get ()) != kResultTrue)
			return "<failed>";
		if (std::find (string.get (), string.get () + 128, TChar (0)) == string.get () + 128)
			return "<unterminated>";
		return ascii (string.get ());
	}

	/** Default normalized value of the parameter at `index`. */
	ParamValue defaultValue (int32 index)
	{
		ParameterInfo info {};
		controller->getParameterInfo (index, info);
		return info.defaultNormalizedValue;
	}

	HostApplication host;  // not reference counted: lives as long as the test
	IPtr<PlugController> controller = owned (new PlugController);
};

/** A stream holding the state of `block`, cut to its first `length` bytes and
    positioned at its start. */
inline IPtr<MemoryStream> stateStream (const PlugParamBlock& block,
                                       int64 length = kPlugStateSize)
{
	auto stream = owned (new MemoryStream);
	EXPECT_EQ (writePlugState (block, stream), kResultOk);
	stream->seek (length, IBStream::kIBSeekSet, nullptr);
	stream->truncateToCursor ();
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return stream;
}

/** A block whose Bypass is `bypass` and whose six values are all `value`. */
inline PlugParamBlock uniformBlock (bool bypass, ParamValue value)
{
	PlugParamBlock block;
	block.bypass = bypass;
	block.levelNorm = block.mixNorm = block.predelayNorm = value;
	block.rvbTimeNorm = block.diffusionNorm = block.lpCutNorm = value;
	return block;
}

} // namespace Vst
} // namespace Steinberg
