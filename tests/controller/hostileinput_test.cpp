// What a hostile or careless host can send the controller: values far out of
// range, NaN, indexes past the end. Every call answers; none writes past the
// host's text or throws. (The texts themselves are in parameters_test.cpp.)
#include "controllertesting.h"
#include "plugparams.h"

#include <cmath>
#include <limits>

namespace Steinberg {
namespace Vst {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity ();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN ();

TEST_F (ControllerTest, DisplayTextsOfAnyValueStayInsideTheHostsText)
{
	const double values[] = {1e300, -1e300, 100.0, -100.0, 1e20, kInf, -kInf, kNaN,
	                         std::numeric_limits<double>::max (), 0.5};
	for (const PlugParamDefinition& definition : kPlugParams)
		for (double value : values)
			EXPECT_NE (text (definition.tag, value), "<unterminated>")
			    << "tag " << definition.tag << " at " << value;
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

} // namespace
} // namespace Vst
} // namespace Steinberg
