// The published parameter set: infos, mappings, display texts and typed entry.
#include "controllertesting.h"
#include "plugparams.h"

#include <cmath>
#include <limits>

namespace Steinberg {
namespace Vst {
namespace {

struct ExpectedInfo
{
	ParamID tag;
	const char* title;
	const char* units;
	int32 stepCount;
	int32 flags;
	ParamValue defaultNormalized;
	const char* defaultText;
};

constexpr int32 kAutomate = ParameterInfo::kCanAutomate;
const ExpectedInfo kExpectedInfos[] = {
    {kBypassId, "Bypass", "", 1, 0x10001, 0.0, "Off"},
    {kLevelId, "Level", "dB", 0, kAutomate, 0.75, "0.00"},
    {kMixId, "Mix", "%", 0, kAutomate, 0.5, "50"},
    {kPredelayId, "Predelay", "ms", 0, kAutomate, 0.542562, "20.0"},
    {kRvbTimeId, "Rvb Time", "s", 0, kAutomate, 0.15, "0.35"},
    {kDiffusionId, "Diffusion", "%", 0, kAutomate, 1.0, "100"},
    {kLPCutId, "LPCut", "Hz", 0, kAutomate, 0.664386, "5000"},
};

TEST_F (ControllerTest, PublishesSevenParametersInTagOrder)
{
	ASSERT_EQ (controller->getParameterCount (), kNumPlugParams);
	for (int32 index = 0; index < kNumPlugParams; ++index)
	{
		const ExpectedInfo& expected = kExpectedInfos[index];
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
		EXPECT_EQ (info.defaultNormalizedValue, expected.defaultNormalized);
		EXPECT_EQ (controller->getParamNormalized (expected.tag), info.defaultNormalizedValue);
		EXPECT_EQ (text (expected.tag, info.defaultNormalizedValue), expected.defaultText);
	}
}

TEST_F (ControllerTest, DefaultsAreExactlyWhatAFreshProcessorHolds)
{
	// A reset sends the default; anything else would differ from the
	// processor's value and, for Predelay and Rvb Time, start a rebuild.
	const PlugParamBlock fresh;
	const ParamValue held[] = {fresh.bypass ? 1.0 : 0.0, fresh.levelNorm,     fresh.mixNorm,
	                           fresh.predelayNorm,       fresh.rvbTimeNorm,   fresh.diffusionNorm,
	                           fresh.lpCutNorm};
	for (int32 index = 0; index < kNumPlugParams; ++index)
		EXPECT_EQ (defaultValue (index), held[index]) << "tag " << index;
	// The exact images of the plain defaults lie a few ulps or 1e-6 away.
	EXPECT_NE (defaultValue (kRvbTimeId), (0.35 - 0.2) / (1.2 - 0.2));
}

struct TextCase
{
	ParamID tag;
	ParamValue valueNormalized;
	const char* text;
};

TEST_F (ControllerTest, DisplayTexts)
{
	const TextCase cases[] = {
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
	};
	for (const TextCase& c : cases)
		EXPECT_EQ (text (c.tag, c.valueNormalized), c.text)
		    << "tag " << c.tag << " at " << c.valueNormalized;
}

struct TypedCase
{
	ParamID tag;
	const char16_t* typed;
	ParamValue valueNormalized;
};

TEST_F (ControllerTest, TypedTextIsPlainAndLimitedToTheRange)
{
	const TypedCase cases[] = {
	    {kMixId, u"150", 1.0},          {kMixId, u"-20", 0.0},
	    {kMixId, u"25", 0.25},          {kLevelId, u"0", 0.75},
	    {kLPCutId, u"20000", 1.0},      {kLPCutId, u"100", 0.0},
	    {kLPCutId, u"5000", 0.66438561898}, {kPredelayId, u"20", 0.54256152821},
	    {kPredelayId, u"-5", 0.0},
	};
	for (const TypedCase& c : cases)
	{
		std::u16string typed (c.typed);
		ParamValue value = -1.0;
		ASSERT_EQ (controller->getParamValueByString (c.tag, typedText (typed), value), kResultTrue);
		EXPECT_NEAR (value, c.valueNormalized, 1e-11) << "tag " << c.tag;
	}
}

TEST_F (ControllerTest, UnreadableTypedTextIsRefused)
{
	std::u16string typed (u"loud");
	ParamValue value = 0.25;
	EXPECT_EQ (controller->getParamValueByString (kMixId, typedText (typed), value), kResultFalse);
}

TEST_F (ControllerTest, MappingsMeetTheRangeEnds)
{
	for (const PlugParamDefinition& r : kPlugParams)
	{
		if (r.mapping == PlugParamMapping::bypassSwitch)
			continue;
		SCOPED_TRACE (r.tag);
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
