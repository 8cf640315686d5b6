// The engine's fixed tuning values, each named once.
#pragma once

#include "plugrebuildtiming.h"

#include "pluginterfaces/base/ftypes.h"

namespace Steinberg {
namespace Vst {
namespace EngineConstants {

/** Every delay buffer holds this much plus one thousandth: the longest predelay. */
constexpr double kBufferMs = 250.0;
/** The comb input history is this many buffers long: room for the longest
    truncation span (about 1222 ms). */
constexpr int32 kHistoryLengthFactor = 5;

/** Level, Mix and Diffusion glide over this time (10 % to 90 % of a step). */
constexpr double kSmoothingTimeMs = 50.0;
/** exp (-kSmoothingRise / smoothing time in ms / rate) is the smoothers' pole:
    1000 ms/s times 2.2 time constants between 10 % and 90 %. */
constexpr double kSmoothingRise = 2200.0;

constexpr double kMidHighpassHz = 20.0;
constexpr double kSideHighpassHz = 60.0;
constexpr double kFeedbackLowpassHz = 1500.0;
constexpr double kTwoPi = 6.283185307179586;

/** A recirculation through a diffuser falls by 60 dB in this many ms times
    the diffusion. */
constexpr double kDiffuserDecayMs = 150.0;
constexpr double kMaxDiffuserGain = 0.8;
/** Share of the low-passed tap sum fed back into the comb input, times the
    diffusion. */
constexpr double kFeedbackAmount = -0.02;
/** Added to every input sample to keep the recursive parts out of subnormal numbers. */
constexpr double kDenormalGuard = 1e-18;

// The steps are the reciprocals of the times, as the engine has always
// computed them: 1 / 50 and 1 / 150 give exactly the doubles 0.02 and
// 0.006666666666666667.
static_assert (1.0 / kRebuildFadeInMs == 0.02 && 1.0 / kRebuildFadeOutMs == 0.006666666666666667 &&
               1.0 / kDiffuserDecayMs == 0.006666666666666667);
// 2 pi times the feedback corner is exactly 9424.77796076938.
static_assert (kTwoPi * kFeedbackLowpassHz == 9424.77796076938);

} // namespace EngineConstants
} // namespace Vst
} // namespace Steinberg
