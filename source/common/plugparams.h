// The plug-in's seven parameters: their tags and the one table that defines
// them. The controller publishes them from this table, the parameter block
// takes its defaults from it, and the tools take their options from it.
#pragma once

#include "pluginterfaces/base/fstrdefs.h"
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

/** How a parameter's normalized value maps onto its plain value. */
enum class PlugParamMapping
{
	bypassSwitch,  // off below or at 0.5, on above; the host's bypass
	linear,        // min + (max - min) * normalized
	exponential,   // min * (max / min) ^ normalized
};

struct PlugParamDefinition
{
	ParamID tag;
	const TChar* title;
	const TChar* units;
	PlugParamMapping mapping;
	ParamValue minPlain;
	ParamValue maxPlain;
	ParamValue defaultPlain;
	/** Digits after the point in the display text (none for the switch). */
	int32 precision;
	/** The processor's default normalized value. Stored states carry these
	    literals, which differ from the exact images of the plain defaults of
	    Predelay (20 ms), Rvb Time (0.35 s) and LPCut (5000 Hz) in the last
	    digits. */
	ParamValue defaultNormalized;
};

/** The parameters in tag order: kPlugParams[tag].tag == tag. */
inline constexpr PlugParamDefinition kPlugParams[kNumPlugParams] = {
    {kBypassId, STR16 ("Bypass"), STR16 (""), PlugParamMapping::bypassSwitch, 0., 1., 0., 0, 0.0},
    {kLevelId, STR16 ("Level"), STR16 ("dB"), PlugParamMapping::linear, -36., 12., 0., 2, 0.75},
    {kMixId, STR16 ("Mix"), STR16 ("%"), PlugParamMapping::linear, 0., 100., 50., 0, 0.5},
    {kPredelayId, STR16 ("Predelay"), STR16 ("ms"), PlugParamMapping::exponential, 1., 250., 20.,
     1, 0.542562},
    {kRvbTimeId, STR16 ("Rvb Time"), STR16 ("s"), PlugParamMapping::linear, 0.2, 1.2, 0.35, 2,
     0.15},
    {kDiffusionId, STR16 ("Diffusion"), STR16 ("%"), PlugParamMapping::linear, 0., 100., 100., 0,
     1.0},
    {kLPCutId, STR16 ("LPCut"), STR16 ("Hz"), PlugParamMapping::exponential, 500., 16000., 5000.,
     0, 0.664386},
};

} // namespace Vst
} // namespace Steinberg
