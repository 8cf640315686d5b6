// Tags of the plug-in's parameters, shared by processor and controller.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

namespace Steinberg {
namespace Vst {

enum PlugParamIds : ParamID
{
	kBypassId = 0,
	kLevelId = 1,
	kMixId = 2,
	kPredelayId = 3,
	kRvbTimeId = 4,
	kDiffusionId = 5,
	kLPCutId = 6,
	kNumPlugParams = 7
};

} // namespace Vst
} // namespace Steinberg
