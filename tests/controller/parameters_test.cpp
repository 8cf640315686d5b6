// The published parameter set: infos, mappings, display texts and typed entry.
#include "controllertesting.h"
#include "plugparams.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace Steinberg {
namespace Vst {
namespace {

/** What the host sees of a parameter, and its range and default in plain units. */
struct ExpectedParameter
{
	ParamID tag;
	const char* title;
	const char* units;
	int32 stepCount;
	int32 flags;
	ParamValue minPlain;
	ParamValue maxPlain;
	ParamValue defaultPlain;
	ParamValue defaultNormalized;
	const char* defaultText;
};

constexpr int32 kAutomate = ParameterInfo::kCanAutomate;
const ExpectedParameter kExpectedParameters[] = {
    {kBypassId, "Bypass", "", 1, 0x10001, 0., 1., 0., 0.0, "Off"},
    {kLevelId, "Level", "dB", 0, kAutomate, -36., 12., 0., 0.75, "0.00"},
    {kMixId, "Mix", "%", 0, kAutomate, 0., 100., 50., 0.5, "50"},
    {kPredelayId, "Predelay", "ms", 0, kAutomate, 1., 250., 20., 0.542562, "20.0"},
    {kRvbTimeId, "Rvb Time", "s", 0, kAutomate, 0.2, 1.2, 0.35, 0.15, "0.35"},
    {kDiffusionId, "Diffusion", "%", 0, kAutomate, 0., 100., 100., 1.0, "100"},
    {kLPCutId, "LPCut", "Hz", 0, kAutomate, 500., 16000., 5000., 0.664386, "5000"},
};

TEST_F (ControllerTest, PublishesSevenParametersInTagOrder)
{
	ASSERT_EQ (controller->getParameterCount (), kNumPlugParams);
	for (int32 index = 0; index < kNumPlugParams; ++index)
	{
		const ExpectedParameter& expected = kExpectedParameters[index];
		SCOPED_TRACE (expected.title);
		ParameterInfo info {};
		ASSERT_EQ (controller->getParameterInfo (index, info), kResultTrue);
		EXPECT_EQ (info.id, expected.tag);
		EXPECT_EQ (ascii (info.title), expected.title);
		EXPECT_EQ (ascii (info.units), expected.units);
		EXPECT_EQ (ascii (info.shortTitle), "");
		EXPECT_EQ (info.stepCount, expected.stepCount);
		EXPECT_EQ (info.flags, expected.flags);
		EXPECT_EQ (info.unitId, kRootUnitId);
	}
}

TEST_F (ControllerTest, DefaultsAreExactlyWhatAFreshProcessorHoldsAndShowThePlainDefaults)
{
	// A reset sends the default; anything else would differ from the processor's value
	// and, for Predelay and Rvb Time, start a rebuild. The exact images of 20 ms, 0.35 s
	// and 5000 Hz lie a few ulps or 1e-6 away from the stored literals.
	const PlugParamBlock fresh;
	const ParamValue held[] = {fresh.bypass ? 1.0 : 0.0, fresh.levelNorm,     fresh.mixNorm,
	                           fresh.predelayNorm,       fresh.rvbTimeNorm,   fresh.diffusionNorm,
	                           fresh.lpCutNorm};
	for (const ExpectedParameter& expected : kExpectedParameters)
	{
		SCOPED_TRACE (expected.title);
		EXPECT_EQ (defaultValue (expected.tag), expected.defaultNormalized);
		EXPECT_EQ (controller->getParamNormalized (expected.tag), expected.defaultNormalized);
		EXPECT_EQ (held[expected.tag], expected.defaultNormalized);
		EXPECT_EQ (text (expected.tag, expected.defaultNormalized), expected.defaultText);
		EXPECT_NEAR (controller->plainParamToNormalized (expected.tag, expected.defaultPlain),
		             expected.defaultNormalized, 1e-6);
	}
}

constexpr double kInf = std::numeric_limits<double>::infinity ();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN ();

TEST_F (ControllerTest, DisplayTexts)
{
	const struct
	{
		ParamID tag;
		ParamValue valueNormalized;
		const char* text;
	} cases[] = {
	    {kBypassId, 1.0, "On"},
	    {kBypassId, 0.5, "Off"},
	    {kLevelId, 0.7499999, "0.00"},  // about -0.0000048 dB: snapped to zero
	    {kLevelId, 0.74999, "-0.00"},   // about -0.00048 dB: outside the snap
	    {kLevelId, 0.0, "-36.00"},
	    {kLevelId, 1.0, "12.00"},
	    {kMixId, 0.256, "26"},
	    {kRvbTimeId, 1.0, "1.20"},
	    {kPredelayId, 0.5, "15.8"},
	    {kPredelayId, 1.0, "250.0"},  // computed a hair below 250
	    {kPredelayId, 0.0, "1.0"},
	    {kLPCutId, 0.5, "2828"},
	    {kLPCutId, 0.0, "500"},
	    {kLPCutId, 1.0, "16000"},
	    // Values outside 0..1, as a careless host may send them: a text that fits the
	    // host's 128 units (127 and the terminator) is unchanged, a longer one is empty.
	    {kMixId, 1.5, "150"},
	    {kMixId, -0.25, "-25"},
	    {kLevelId, kInf, "inf"},
	    {kLevelId, -kInf, "-inf"},
	    {kLevelId, kNaN, "nan"},
	    {kLPCutId, -kInf, "0"},
	    {kLevelId, 1e122,  // 127 characters: the longest that fits
	     "4800000000000000362716371265506467994174443986323029046618509730"
	     "443932337729425759615564505360925324826635782894307088793600.00"},
	    {kLevelId, 1e123, ""},  // 128 characters: no room for the terminator
	    {kLPCutId, 100.0, ""},  // 500 * 32^100: 151 digits
	};
	for (const auto& c : cases)
		EXPECT_EQ (text (c.tag, c.valueNormalized), c.text)
		    << "tag " << c.tag << " at " << c.valueNormalized;
}

TEST_F (ControllerTest, TypedTextIsThePlainNumberAtItsStartLimitedToTheRange)
{
	const struct
	{
		ParamID tag;
		std::u16string typed;
		ParamValue valueNormalized;
	} cases[] = {
	    {kMixId, u"150", 1.0},
	    {kMixId, u"-20", 0.0},
	    {kMixId, u"25", 0.25},
	    {kLevelId, u"0", 0.75},
	    {kLevelId, u"-0.00", 0.75},
	    {kLPCutId, u"20000", 1.0},
	    {kLPCutId, u"100", 0.0},
	    {kLPCutId, u"5000", 0.66438561898},
	    {kPredelayId, u"20", 0.54256152821},
	    {kPredelayId, u"-5", 0.0},
	    {kMixId, u"  25", 0.25},
	    {kMixId, u"25 %", 0.25},
	    {kMixId, u"25\u2009%", 0.25},
	    {kMixId, u"2.5e1", 0.25},
	    {kMixId, u"1e300", 1.0},
	    {kBypassId, u"On", 1.0},
	    {kBypassId, u"Off", 0.0},
	    {kBypassId, u"12.5", 1.0},
	    {kBypassId, u"-3", 0.0},
	    {kBypassId, u"0.75", 0.75},
	    {kBypassId, u"1", 1.0},
	    // a unit outside ASCII ends the number, an unpaired surrogate too
	    {kMixId, {u'1', u'2', char16_t (0xd800)}, 0.12},
	    {kMixId, {u'5', char16_t (0xd800), u'x', u'5'}, 0.05},
	    // 127 units: the longest text a host's String128 holds
	    {kMixId, u"25" + std::u16string (125, u' '), 0.25},
	};
	for (size_t i = 0; i < std::size (cases); ++i)
	{
		SCOPED_TRACE ("case " + std::to_string (i));
		std::u16string typed = cases[i].typed;
		ParamValue value = -1.0;
		ASSERT_EQ (controller->getParamValueByString (cases[i].tag, typedText (typed), value), kResultTrue);
		EXPECT_NEAR (value, cases[i].valueNormalized, 1e-11);
	}
}

TEST_F (ControllerTest, TypedTextThatIsNoFiniteNumberIsRefused)
{
	const std::u16string refused[] = {
	    u"nan", u"NaN", u"-nan", u"inf", u"-inf", u"Infinity", u"1e999", u"-1e400", u"", u"  ",
	    u"dB", u"loud", u"\u00a025",
	    u"on",  // Bypass shows "On", nothing else
	    {char16_t (0xdc00), u'5'},  // a low surrogate alone
	    u"25" + std::u16string (126, u' '),  // 128 units: longer than a host's text
	    std::u16string (200, u'1'),
	};
	for (const PlugParamDefinition& definition : kPlugParams)
		for (std::u16string typed : refused)
		{
			ParamValue value = 0.25;
			EXPECT_EQ (controller->getParamValueByString (definition.tag, typedText (typed), value),
			           kResultFalse)
			    << "tag " << definition.tag << ", " << typed.size () << " units";
			EXPECT_EQ (value, 0.25) << "tag " << definition.tag;
		}
}

TEST_F (ControllerTest, MappingsMeetTheRangeEnds)
{
	for (const ExpectedParameter& r : kExpectedParameters)
	{
		SCOPED_TRACE (r.title);
		EXPECT_EQ (controller->normalizedParamToPlain (r.tag, 0.0), r.minPlain);
		EXPECT_NEAR (controller->normalizedParamToPlain (r.tag, 1.0), r.maxPlain,
		             r.maxPlain * 1e-12);
		EXPECT_EQ (controller->plainParamToNormalized (r.tag, r.minPlain), 0.0);
		EXPECT_EQ (controller->plainParamToNormalized (r.tag, r.maxPlain), 1.0);
	}
}

TEST_F (ControllerTest, ExponentialMappingGivesEqualRatiosForEqualSteps)
{
	EXPECT_NEAR (controller->normalizedParamToPlain (kLPCutId, 0.5), 500. * std::sqrt (32.), 1e-9);
	EXPECT_NEAR (controller->normalizedParamToPlain (kPredelayId, 0.5), std::sqrt (250.), 1e-12);
	EXPECT_NEAR (controller->plainParamToNormalized (kLPCutId, 2000.), 0.4, 1e-12);
}

TEST_F (ControllerTest, ExponentialToNormalizedLimitsPlainValuesToTheRange)
{
	const ParamValue below[] = {0.0, -0.0, -5.0, -std::numeric_limits<double>::infinity (), 0.5};
	for (ParamID tag : {kPredelayId, kLPCutId})
	{
		for (ParamValue plain : below)
			EXPECT_EQ (controller->plainParamToNormalized (tag, plain), 0.0)
			    << "tag " << tag << " plain " << plain;
		EXPECT_EQ (controller->plainParamToNormalized (tag, 1e9), 1.0) << "tag " << tag;
	}
}

} // namespace
} // namespace Vst
} // namespace Steinberg
