// The plug-in's parameter block and its 124-byte component state.
//
// Layout of the state stream, little-endian, no padding:
//   offset   0  int64   leading word, written 0, ignored on read
//   offset   8  int32   bypass (1 on, 0 off; read as "> 0")
//   offset  12  double  levelNorm, mixNorm, predelayNorm, rvbTimeNorm,
//                       diffusionNorm, lpCutNorm (8 bytes each)
//   offset  60  double  six reserved values
//   offset 108  int32   four reserved flags (1 or 0; read as "> 0")
#pragma once

#include "plugparams.h"

#include "pluginterfaces/base/ibstream.h"
#include "pluginterfaces/vst/vsttypes.h"

namespace Steinberg {
namespace Vst {

static constexpr int32 kPlugStateSize = 124;
static constexpr int32 kNumReservedValues = 6;
static constexpr int32 kNumReservedFlags = 4;

/** The parameter values, normalized, as the host sent them; a new block holds
    the parameters' defaults. */
struct PlugParamBlock
{
	bool bypass = kPlugParams[kBypassId].defaultNormalized > 0.5;
	ParamValue levelNorm = kPlugParams[kLevelId].defaultNormalized;
	ParamValue mixNorm = kPlugParams[kMixId].defaultNormalized;
	ParamValue predelayNorm = kPlugParams[kPredelayId].defaultNormalized;
	ParamValue rvbTimeNorm = kPlugParams[kRvbTimeId].defaultNormalized;
	ParamValue diffusionNorm = kPlugParams[kDiffusionId].defaultNormalized;
	ParamValue lpCutNorm = kPlugParams[kLPCutId].defaultNormalized;
	double reservedValues[kNumReservedValues] = {};
	bool reservedFlags[kNumReservedFlags] = {};
};

/** Where each parameter lives in a block, by tag: Bypass in the switch `bypass`, every other
    parameter in the field named here. The one map from a parameter to its field: every copy
    between a block and parameter values goes through paramValue and setParamValue. */
inline constexpr ParamValue PlugParamBlock::*kPlugParamFields[kNumPlugParams] = {
    nullptr,  // Bypass
    &PlugParamBlock::levelNorm,
    &PlugParamBlock::mixNorm,
    &PlugParamBlock::predelayNorm,
    &PlugParamBlock::rvbTimeNorm,
    &PlugParamBlock::diffusionNorm,
    &PlugParamBlock::lpCutNorm,
};

/** The normalized value of parameter `tag` (below kNumPlugParams) in `block`; Bypass is 1
    when on, 0 when off. */
inline ParamValue paramValue (const PlugParamBlock& block, ParamID tag)
{
	if (tag == kBypassId)
		return block.bypass ? 1.0 : 0.0;
	return block.*kPlugParamFields[tag];
}

/** Sets parameter `tag` (below kNumPlugParams) of `block` to `value` as a host sends it:
    Bypass is on above 0.5, every other value is kept as it is. */
inline void setParamValue (PlugParamBlock& block, ParamID tag, ParamValue value)
{
	if (tag == kBypassId)
		block.bypass = value > 0.5;
	else
		block.*kPlugParamFields[tag] = value;
}

/** Writes the 18 fields of the state; kResultFalse on the first short write
    or without a stream. */
tresult writePlugState (const PlugParamBlock& block, IBStream* stream);

/** Reads all 18 fields; only when every one arrived whole is the block
    assigned. Otherwise kResultFalse and the block is unchanged. */
tresult readPlugState (PlugParamBlock& block, IBStream* stream);

} // namespace Vst
} // namespace Steinberg
