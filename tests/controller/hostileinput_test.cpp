// What a hostile or careless host can send the controller: values far out of
// range, text that is no number, NaN, indexes past the end, broken UTF-16.
// Every call answers; none writes past the host's text or throws.
#include "controllertesting.h"
#include "plugparams.h"

#include <cmath>
#include <limits>
#include <memory>

namespace Steinberg {
namespace Vst {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity ();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN ();

/** The display text of `value` written into a heap block of exactly 128
    units, so that AddressSanitizer reports any write past it; the text is
    also checked to end inside the block. */
std::string boundedText (IEditController& controller, ParamID tag, ParamValue value)
{
	auto text = std::make_unique<TChar[]> (128);
	std::fill_n (text.get (), 128, u'#');
	EXPECT_EQ (controller.getParamStringByValue (tag, value, text.get ()), kResultTrue);
	const TChar* end = std::find (text.get (), text.get () + 128, TChar (0));
	EXPECT_NE (end, text.get () + 128) << "no terminator inside the text";
	return end == text.get () + 128 ? std::string () : ascii (text.get ());
}

TEST_F (ControllerTest, DisplayTextsOfAnyValueStayInsideTheHostsText)
{
	const double values[] = {1e300, -1e300, 100.0, -100.0, 1e20, kInf, -kInf, kNaN,
	                         std::numeric_limits<double>::max (), 0.5};
	for (const PlugParamDefinition& definition : kPlugParams)
		for (double value : values)
		{
			const std::string shown = boundedText (*controller, definition.tag, value);
			EXPECT_LT (shown.size (), 128u) << "tag " << definition.tag << " at " << value;
		}
}

TEST_F (ControllerTest, TextsThatFitAreUnchangedAndLongerOnesAreEmpty)
{
	struct Case
	{
		ParamID tag;
		ParamValue value;
		const char* text;
	};
	const Case cases[] = {
	    {kLPCutId, 100.0, ""},           // 500 * 32^100: 151 digits
	    {kLevelId, 1e300, ""},           // 301 digits
	    {kLevelId, 1e100, "48000000000000003871609000829642579719270932024567601298801314760612860"
	                      "1093176846741515122604463095808.00"},  // 102 digits: fits
	    {kMixId, 1.5, "150"},
	    {kMixId, -0.25, "-25"},
	    {kLevelId, kInf, "inf"},
	    {kLevelId, -kInf, "-inf"},
	    {kLevelId, kNaN, "nan"},
	    {kLPCutId, -kInf, "0"},
	};
	for (const Case& c : cases)
		EXPECT_EQ (boundedText (*controller, c.tag, c.value), c.text)
		    << "tag " << c.tag << " at " << c.value;
}

TEST_F (ControllerTest, TypedTextThatIsNoFiniteNumberIsRefused)
{
	const char16_t* refused[] = {u"nan", u"NaN", u"-nan", u"inf", u"-inf", u"Infinity",
	                             u"1e999", u"-1e400", u"", u"  ", u"dB", u"\u00a025"};
	for (const PlugParamDefinition& definition : kPlugParams)
		for (const char16_t* typed : refused)
		{
			std::u16string text (typed);
			ParamValue value = 0.25;
			EXPECT_EQ (controller->getParamValueByString (definition.tag, typedText (text), value),
			           kResultFalse)
			    << "tag " << definition.tag;
			EXPECT_EQ (value, 0.25) << "tag " << definition.tag;
		}
}

TEST_F (ControllerTest, TypedTextReadsTheNumberAtItsStart)
{
	struct Case
	{
		ParamID tag;
		const char16_t* typed;
		ParamValue valueNormalized;
	};
	const Case cases[] = {
	    {kMixId, u"  25", 0.25},      {kMixId, u"25 %", 0.25},    {kMixId, u"25\u2009%", 0.25},
	    {kMixId, u"2.5e1", 0.25},     {kMixId, u"1e300", 1.0},    {kLevelId, u"-0.00", 0.75},
	    {kBypassId, u"On", 1.0},      {kBypassId, u"Off", 0.0},   {kBypassId, u"12.5", 1.0},
	    {kBypassId, u"-3", 0.0},      {kBypassId, u"0.75", 0.75}, {kBypassId, u"1", 1.0},
	};
	for (const Case& c : cases)
	{
		std::u16string text (c.typed);
		ParamValue value = -1.0;
		ASSERT_EQ (controller->getParamValueByString (c.tag, typedText (text), value), kResultTrue)
		    << "tag " << c.tag;
		EXPECT_EQ (value, c.valueNormalized) << "tag " << c.tag;
	}
	std::u16string other (u"on");  // Bypass shows "On", nothing else
	ParamValue value = -1.0;
	EXPECT_EQ (controller->getParamValueByString (kBypassId, typedText (other), value), kResultFalse);
}

TEST_F (ControllerTest, EveryTextAParameterShowsReadsBackToTheSameText)
{
	for (const PlugParamDefinition& definition : kPlugParams)
		for (int32 step = 0; step <= 1000; ++step)
		{
			const ParamValue value = step / 1000.0;
			String128 shown {};
			ASSERT_EQ (controller->getParamStringByValue (definition.tag, value, shown), kResultTrue);
			ParamValue readBack = -1.0;
			ASSERT_EQ (controller->getParamValueByString (definition.tag, shown, readBack),
			           kResultTrue)
			    << "tag " << definition.tag << " shows '" << ascii (shown) << "'";
			EXPECT_GE (readBack, 0.0);
			EXPECT_LE (readBack, 1.0);
			std::string expected = ascii (shown);
			if (expected == "-0.00")  // just below 0 dB; typed, it is 0 dB
				expected = "0.00";
			EXPECT_EQ (text (definition.tag, readBack), expected)
			    << "tag " << definition.tag << " at " << value;
		}
}

TEST_F (ControllerTest, NaNNeverBecomesAParametersValue)
{
	for (const PlugParamDefinition& definition : kPlugParams)
	{
		ASSERT_EQ (controller->setParamNormalized (definition.tag, 0.25), kResultTrue);
		EXPECT_EQ (controller->setParamNormalized (definition.tag, kNaN), kInvalidArgument);
		EXPECT_EQ (controller->setParamNormalized (definition.tag, -kNaN), kInvalidArgument);
		EXPECT_EQ (controller->getParamNormalized (definition.tag), 0.25) << "tag " << definition.tag;

		ASSERT_EQ (controller->setParamNormalized (definition.tag, kInf), kResultTrue);
		EXPECT_EQ (controller->getParamNormalized (definition.tag), 1.0) << "tag " << definition.tag;
		ASSERT_EQ (controller->setParamNormalized (definition.tag, -kInf), kResultTrue);
		EXPECT_EQ (controller->getParamNormalized (definition.tag), 0.0) << "tag " << definition.tag;
	}
}

TEST_F (ControllerTest, ParameterInfoOutsideTheListIsAnInvalidArgument)
{
	for (int32 index : {int32 (-1), int32 (kNumPlugParams), int32 (kNumPlugParams) + 1,
	                    std::numeric_limits<int32>::max (),
	                    std::numeric_limits<int32>::min ()})
	{
		ParameterInfo info {};
		info.id = 4711;
		EXPECT_EQ (controller->getParameterInfo (index, info), kInvalidArgument) << index;
		EXPECT_EQ (info.id, 4711u) << index;
	}
	controller->terminate ();  // no parameters at all
	ParameterInfo info {};
	EXPECT_EQ (controller->getParameterInfo (0, info), kInvalidArgument);
}

TEST_F (ControllerTest, BrokenUTF16IsNoNumber)
{
	const std::u16string broken[] = {
	    {u'1', u'2', char16_t (0xd800)},           // high surrogate at the end
	    {char16_t (0xdc00), u'5'},                 // low surrogate alone
	    {u'5', char16_t (0xd800), u'x', u'5'},     // high surrogate without its pair
	};
	const ParamValue expected[] = {0.12, -1.0, 0.05};
	for (size_t i = 0; i < std::size (broken); ++i)
	{
		std::u16string text = broken[i];
		ParamValue value = -1.0;
		const tresult result = controller->getParamValueByString (kMixId, typedText (text), value);
		if (expected[i] < 0.0)
			EXPECT_EQ (result, kResultFalse) << i;
		else
			EXPECT_NEAR (value, expected[i], 1e-15) << i;
	}
	std::u16string longText (200, u'1');
	ParamValue value = -1.0;
	EXPECT_EQ (controller->getParamValueByString (kMixId, typedText (longText), value), kResultFalse);
}

} // namespace
} // namespace Vst
} // namespace Steinberg
