// The built-in test sound: a short drum-like pattern of noise bursts, so that
// velune-render needs no input file to demonstrate the effect.
#pragma once

#include "stereosignal.h"

namespace velune {
namespace render {

static constexpr double kTestSoundSampleRate = 48000.0;

/** About 2 s of stereo sound at sampleRate; the same samples every time. */
StereoSignal makeTestSound (double sampleRate);

} // namespace render
} // namespace velune
