// Small numeric helpers shared by the engine's sources.
#pragma once

#include "engineconstants.h"

#include "pluginterfaces/base/ftypes.h"

#include <cmath>

namespace Steinberg {
namespace Vst {
namespace EngineMath {

/** Milliseconds-to-samples rounding: add 0.5, truncate to int32. */
inline int32 roundToInt (double x)
{
	return static_cast<int32> (x + 0.5);
}

/** Pole of the engine's one-pole filters for a corner of hz. */
inline double onePolePole (double sampleRate, double hz)
{
	const double w = EngineConstants::kTwoPi / sampleRate * hz;
	return (1.0 - std::sin (w)) / std::cos (w);
}

/** A diffuser gain limited to kMaxDiffuserGain; anything not at most the
    limit (NaN too) becomes the limit. */
inline double limitedDiffuserGain (double gain)
{
	return gain <= EngineConstants::kMaxDiffuserGain ? gain : EngineConstants::kMaxDiffuserGain;
}

/** log10 (kMaxDiffuserGain), and beyond it a margin far wider than any
    rounding of pow: from there on 10^x exceeds the limit for certain. */
constexpr double kLog10MaxDiffuserGain = -0.09691001300805639;
constexpr double kExponentOverMaxDiffuserGain = kLog10MaxDiffuserGain + 1e-8;

/** 10^exponent, limited to kMaxDiffuserGain. Where the power exceeds the
    limit for certain, pow is not called: the result is the limit either
    way. */
inline double diffuserGain (double exponent)
{
	if (exponent >= kExponentOverMaxDiffuserGain)
		return EngineConstants::kMaxDiffuserGain;
	return limitedDiffuserGain (std::pow (10.0, exponent));
}

} // namespace EngineMath
} // namespace Vst
} // namespace Steinberg
