// The built-in inputs, so that velune-render needs no input file: a test sound (a short
// drum-like pattern of noise bursts) to demonstrate the effect, and a unit impulse whose
// render is the impulse response.
#pragma once

#include "stereosignal.h"

namespace velune {
namespace render {

/** About 2 s of stereo sound at sampleRate; the same samples every time. */
StereoSignal makeTestSound (double sampleRate);

/** One frame of 1.0 on both channels. */
StereoSignal makeImpulse ();

} // namespace render
} // namespace velune
