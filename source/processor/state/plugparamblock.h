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

/** Writes the 18 fields of the state; kResultFalse on the first short write
    or without a stream. */
tresult writePlugState (const PlugParamBlock& block, IBStream* stream);

/** Reads all 18 fields; only when every one arrived whole is the block
    assigned. Otherwise kResultFalse and the block is unchanged. */
tresult readPlugState (PlugParamBlock& block, IBStream* stream);

} // namespace Vst
} // namespace Steinberg
