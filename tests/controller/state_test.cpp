// setComponentState: the controller follows the processor's saved state.
#include "controllertesting.h"
#include "plugparams.h"

#include <limits>

namespace Steinberg {
namespace Vst {
namespace {

const ParamID kValueTags[] = {kLevelId, kMixId, kPredelayId, kRvbTimeId, kDiffusionId, kLPCutId};

ParamValue PlugParamBlock::*const kValueFields[] = {
    &PlugParamBlock::levelNorm,     &PlugParamBlock::mixNorm,
    &PlugParamBlock::predelayNorm,  &PlugParamBlock::rvbTimeNorm,
    &PlugParamBlock::diffusionNorm, &PlugParamBlock::lpCutNorm,
};

TEST_F (ControllerTest, StateWithBypassAndZerosSetsEveryParameter)
{
	ASSERT_EQ (controller->setComponentState (stateStream (uniformBlock (true, 0.0))), kResultOk);

	EXPECT_EQ (controller->getParamNormalized (kBypassId), 1.0);
	for (ParamID tag : kValueTags)
		EXPECT_EQ (controller->getParamNormalized (tag), 0.0) << "tag " << tag;
	EXPECT_EQ (text (kBypassId, controller->getParamNormalized (kBypassId)), "On");
	EXPECT_EQ (text (kLevelId, controller->getParamNormalized (kLevelId)), "-36.00");
	EXPECT_EQ (text (kLPCutId, controller->getParamNormalized (kLPCutId)), "500");
}

TEST_F (ControllerTest, EachStoredValueReachesItsOwnParameter)
{
	PlugParamBlock block = uniformBlock (false, 0.0);
	for (int32 i = 0; i < 6; ++i)
		block.*kValueFields[i] = 0.1 * (i + 1);
	ASSERT_EQ (controller->setComponentState (stateStream (block)), kResultOk);

	EXPECT_EQ (controller->getParamNormalized (kBypassId), 0.0);
	for (int32 i = 0; i < 6; ++i)
		EXPECT_EQ (controller->getParamNormalized (kValueTags[i]), 0.1 * (i + 1));
}

TEST_F (ControllerTest, FailedReadChangesNothing)
{
	ASSERT_EQ (controller->setComponentState (stateStream (uniformBlock (true, 0.25))), kResultOk);

	const PlugParamBlock other = uniformBlock (false, 0.75);
	EXPECT_EQ (controller->setComponentState (stateStream (other, kPlugStateSize - 1)),
	           kResultFalse);
	EXPECT_EQ (controller->setComponentState (stateStream (other, 0)), kResultFalse);
	EXPECT_EQ (controller->setComponentState (nullptr), kResultFalse);

	EXPECT_EQ (controller->getParamNormalized (kBypassId), 1.0);
	for (ParamID tag : kValueTags)
		EXPECT_EQ (controller->getParamNormalized (tag), 0.25) << "tag " << tag;
}

TEST_F (ControllerTest, NaNInStateGivesThatParameterItsDefault)
{
	for (int32 nanIndex = 0; nanIndex < 6; ++nanIndex)
	{
		PlugParamBlock block = uniformBlock (false, 0.0);
		block.*kValueFields[nanIndex] = std::numeric_limits<double>::quiet_NaN ();
		ASSERT_EQ (controller->setComponentState (stateStream (block)), kResultOk);

		for (int32 i = 0; i < 6; ++i)
		{
			const ParamID tag = kValueTags[i];
			const ParamValue expected = i == nanIndex ? defaultValue (tag) : 0.0;
			EXPECT_EQ (controller->getParamNormalized (tag), expected)
			    << "NaN at " << nanIndex << ", tag " << tag;
		}
	}
}

TEST_F (ControllerTest, ValuesOutsideZeroToOneAreLimited)
{
	ASSERT_EQ (controller->setComponentState (stateStream (uniformBlock (false, 1.5))), kResultOk);
	EXPECT_EQ (controller->getParamNormalized (kLevelId), 1.0);
	ASSERT_EQ (controller->setComponentState (stateStream (uniformBlock (false, -0.5))), kResultOk);
	EXPECT_EQ (controller->getParamNormalized (kLevelId), 0.0);
}

} // namespace
} // namespace Vst
} // namespace Steinberg
