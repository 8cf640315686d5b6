// The per-frame values of the frames that the block loop computes together.
#pragma once

#include "pluginterfaces/base/ftypes.h"

namespace Steinberg {
namespace Vst {

/** The most frames the block loop takes together: the network then runs
    them in runs no longer than its shortest delay (at 44.1 kHz and above
    the 1.7 ms output diffuser, 75 frames and more). */
constexpr int32 kMaxRunFrames = 64;
static_assert (kMaxRunFrames <= 64, "one bit for each frame's diffuser gains in a 64-bit mask");

/** Frame k of the frames taken together is element k of each array. */
struct EngineFrames
{
	// Set frame by frame before the network runs.
	double inputLeft[kMaxRunFrames]; // with the denormal guard
	double inputRight[kMaxRunFrames];
	double filtered[kMaxRunFrames]; // the mono sum through the input low-pass
	double mix[kMaxRunFrames];
	double level[kMaxRunFrames];
	double diffusion[kMaxRunFrames];
	double fade[kMaxRunFrames];
	double inputDiffuserGains[4][kMaxRunFrames];
	double outputDiffuserGains[2][kMaxRunFrames];
	// The network's signals.
	double diffused[kMaxRunFrames]; // predelayed, then through the input diffusers
	double wetLeft[kMaxRunFrames];  // from the comb taps to the mid/side high-pass
	double wetRight[kMaxRunFrames];
	double tapSum[kMaxRunFrames];
	double mid[kMaxRunFrames];
	double side[kMaxRunFrames];
	double drives[3][kMaxRunFrames]; // the recursive filters' input terms
	double combInput[kMaxRunFrames];
	double outputLeft[kMaxRunFrames]; // after the mix and the level
	double outputRight[kMaxRunFrames];
};

} // namespace Vst
} // namespace Steinberg
