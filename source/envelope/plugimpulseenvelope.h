// PlugImpulseEnvelope: the wet envelope of one impulse, as the engine really produces it. A
// private PlugProcessor (the processor's own code) at 44.1 kHz takes the settings, lets its
// start-up rebuild pass, gets a unit impulse on both inputs and runs on through the span; the
// envelope is the energy of its output in short windows, in dB relative to the impulse's own
// energy. It renders with Mix at 100 % and Level at 0 dB, so the output is the wet signal
// alone; Mix and Level scale it by their gains, which the caller applies.
#pragma once

#include "plugparamblock.h"

#include "pluginterfaces/base/smartpointer.h"

#include <vector>

namespace Steinberg {
namespace Vst {

class PlugProcessor;

class PlugImpulseEnvelope
{
public:
	static constexpr double kSampleRate = 44100.0;
	/** 10 ms windows over 1.6 s after the impulse: room for the longest predelay and
	    reverb time (1.45 s) and the end of the swell. */
	static constexpr int32 kWindowFrames = 441;
	static constexpr int32 kWindowCount = 160;
	static constexpr double kWindowSeconds = kWindowFrames / kSampleRate;
	static constexpr double kSpanSeconds = kWindowCount * kWindowSeconds;
	/** The level of a window without any energy. */
	static constexpr double kSilenceDecibels = -200.0;

	PlugImpulseEnvelope ();
	~PlugImpulseEnvelope ();
	PlugImpulseEnvelope (const PlugImpulseEnvelope&) = delete;
	PlugImpulseEnvelope& operator= (const PlugImpulseEnvelope&) = delete;

	/** Whether parameter `tag` changes the envelope: every one but Bypass, Level and Mix,
	    whose gains the caller applies. */
	static bool shapes (ParamID tag);

	/** Renders at the values of `settings` of the parameters that shape the envelope (its
	    other values are not used) into `decibels`, one level per window. False, with
	    `decibels` unchanged, when the processor cannot be made or prepared (out of memory). */
	bool render (const PlugParamBlock& settings, std::vector<double>& decibels);

private:
	bool prepareProcessor ();
	bool applySettings (const PlugParamBlock& settings);

	IPtr<PlugProcessor> processor;
};

} // namespace Vst
} // namespace Steinberg
