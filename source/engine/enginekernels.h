// The network over a run of frames, and the choice among its builds for
// different instruction sets.
//
// A run is a stretch of consecutive frames that no delay line reads back
// within itself: every delay it reads is at least as long as the run (or 0,
// which reads the line's oldest sample), and no line's reads or writes wrap
// around inside it. Inside a run, each stage's frames are independent of
// each other except through the recursive filters, so the stages compute
// them side by side in vector lanes, each frame with exactly the operations
// and the order of the frame-by-frame network; the filters run frame by
// frame in between.
//
// The line pointers are placed at some frame and stay valid for a number of
// frames after it (until any of the lines wraps around); a run `at` frames
// after the placement reads and writes from frame `at` on (element 2 at of
// lines stored in pairs).
#pragma once

#include "engineframes.h"

#include "pluginterfaces/base/ftypes.h"

namespace Steinberg {
namespace Vst {

/** One allpass stage's input and output lines, stored side by side (input
    and output of a frame next to each other): where they are read, the
    stage's delay behind the write position, and where they are written. */
struct AllpassLines
{
	const double* delayed;
	double* current;
};

/** The sixteen comb lines, stored in pairs side by side: pair j holds line
    j and its twin j + 8, which always have the same length and the same
    span. Where each pair is read (its length behind the write position)
    and written, and where the input history is read for the pair's cut-off
    (its span behind); with the lines' gains, by line. */
struct CombLines
{
	const double* taps[8];
	const double* cutOffs[8];
	double* lines[8];
	double weights[16];
	double gains[16];
	double endGains[16];
};

/** Every line of the network, placed at one frame, with the comb lines'
    gains of the configuration at that frame. */
struct NetworkLines
{
	double* predelayInput;        // the predelay line at the write position
	const double* predelayOutput; // and its predelay behind
	AllpassLines inputStages[4];
	CombLines combs;
	double* history;              // the input history at its write position
	AllpassLines outputStages[4]; // left stage 0 and 1, right stage 0 and 1
};

/** A one-pole filter: its coefficients and its previous input and output. */
struct OnePole
{
	double gain;
	double pole;
	double previousIn;
	double previousOut;
};

/** The recursive filters inside the network. */
struct NetworkFilters
{
	OnePole feedback;
	OnePole midHighpass;
	OnePole sideHighpass;
};

/** One build of the network. */
struct EngineKernels
{
	/** The instruction set: "scalar", "sse2", "neon", "avx2" or "avx512". */
	const char* name;
	/** Frames computed side by side. */
	int32 width;
	/** Runs the network over the `count` frames of `frames` from `first`
	    (their low-passed inputs, smoothed values, fades and gains), `at` frames after
	    `lines` were placed; leaves the outputs, after the mix and the level,
	    in `frames`. */
	void (*runNetwork) (const NetworkLines& lines, NetworkFilters& filters, EngineFrames& frames,
	                    int32 first, int32 count, int32 at);
};

/** The widest build that this CPU runs, checked once. */
const EngineKernels& widestEngineKernels ();

/** The scalar build, which every CPU runs. */
const EngineKernels& scalarEngineKernels ();

/** Every build that this CPU runs, scalar first, ending with null. */
const EngineKernels* const* runnableEngineKernels ();

} // namespace Vst
} // namespace Steinberg
