// Test access to PlugProcessor's engine, and a small host for driving it:
// set-up, block rendering and state exchange.
#pragma once

#include "plugprocessor.h"
#include "state/statebytes.h"
#include "stereosignal.h"

#include "parameterchanges.h"
#include "processbuffers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Steinberg {
namespace Vst {

/** PlugProcessor with its engine members opened to the tests. */
struct EngineProbe : PlugProcessor
{
	using PlugProcessor::params, PlugProcessor::sampleRate;
	using PlugProcessor::updateEngineParameters, PlugProcessor::configureEngine,
	    PlugProcessor::updateFrameCoefficients;
	using PlugProcessor::bufferLength, PlugProcessor::holdSamples, PlugProcessor::samplesPerMs,
	    PlugProcessor::smoothingPole;
	using PlugProcessor::predelayMs, PlugProcessor::rvbTimeMs, PlugProcessor::roomSize,
	    PlugProcessor::lpCutHz;
	using PlugProcessor::levelTarget, PlugProcessor::mixTarget, PlugProcessor::diffusionTarget,
	    PlugProcessor::levelCurrent, PlugProcessor::mixCurrent, PlugProcessor::diffusionCurrent,
	    PlugProcessor::dryGain;
	using PlugProcessor::predelaySamples, PlugProcessor::inputDiffuserLengths,
	    PlugProcessor::outputDiffuserLengths, PlugProcessor::combLengths, PlugProcessor::combSpans;
	using PlugProcessor::combGains, PlugProcessor::combEndGains, PlugProcessor::combOutputWeights,
	    PlugProcessor::inputDiffuserGains, PlugProcessor::outputDiffuserGains;
	using PlugProcessor::inputFilterPole, PlugProcessor::inputFilterGain,
	    PlugProcessor::feedbackFilterPole, PlugProcessor::midHighpassPole,
	    PlugProcessor::sideHighpassPole;
	using PlugProcessor::rebuildPending, PlugProcessor::fadeInActive, PlugProcessor::fadeLevel,
	    PlugProcessor::fadeGain, PlugProcessor::fadeOutStep, PlugProcessor::writeIndex;
	using PlugProcessor::kernels;

	bool steady () const { return !rebuildPending && !fadeInActive; }
};

/** A processor initialised, set up for `sampleRate`, loaded with `state`
    and, if `activate`, activated. */
inline IPtr<EngineProbe> makeProcessor (double sampleRate, const PlugParamBlock& state = {},
                                        bool activate = true, int32 sampleSize = kSample64)
{
	auto processor = owned (new EngineProbe);
	EXPECT_EQ (processor->initialize (nullptr), kResultOk);
	ProcessSetup setup {kRealtime, sampleSize, 4096, sampleRate};
	EXPECT_EQ (processor->setupProcessing (setup), kResultOk);
	EXPECT_EQ (processor->setState (streamOf (stateBytes (state))), kResultOk);
	if (activate)
		EXPECT_EQ (processor->setActive (true), kResultOk);
	return processor;
}

/** The state that `component` writes. */
inline StateBytes savedState (IComponent& component)
{
	auto stream = owned (new MemoryStream);
	EXPECT_EQ (component.getState (stream), kResultOk);
	return bytesIn (*stream);
}

/** Runs `input` through `processor` in blocks whose sizes cycle through
    `blockSizes` (the last block may be shorter). `changes`, if given, go
    with the first block. */
template <typename Sample>
Stereo<Sample> render (IAudioProcessor& processor, const Stereo<Sample>& input,
                       const std::vector<int32>& blockSizes = {512},
                       IParameterChanges* changes = nullptr)
{
	const int32 largest = *std::max_element (blockSizes.begin (), blockSizes.end ());
	velune::hostkit::StereoProcessBuffers<Sample> buffers (std::max (largest, 1));
	Stereo<Sample> output (input.frames ());
	size_t position = 0;
	for (size_t block = 0; position < input.frames () || block == 0; ++block)
	{
		const auto frames = static_cast<int32> (
		    std::min<size_t> (static_cast<size_t> (blockSizes[block % blockSizes.size ()]),
		                      input.frames () - position));
		std::copy_n (input.left.begin () + static_cast<long> (position), frames, buffers.input (0));
		std::copy_n (input.right.begin () + static_cast<long> (position), frames, buffers.input (1));
		EXPECT_EQ (processor.process (buffers.prepare (frames, block == 0 ? changes : nullptr)),
		           kResultOk);
		std::copy_n (buffers.output (0), frames, output.left.begin () + static_cast<long> (position));
		std::copy_n (buffers.output (1), frames, output.right.begin () + static_cast<long> (position));
		position += static_cast<size_t> (frames);
	}
	return output;
}

/** Sends one value for `id` with an empty block. */
inline void sendChange (IAudioProcessor& processor, ParamID id, ParamValue value)
{
	velune::hostkit::ParameterChanges changes;
	changes.addPoint (id, 0, value);
	render (processor, Stereo<double> (0), {1}, &changes);
}

/** Processes silence until the start-up (or any pending) rebuild cycle has
    ended; returns the number of frames processed. */
inline size_t finishRebuild (EngineProbe& processor)
{
	size_t frames = 0;
	while (!processor.steady ())
	{
		render (processor, Stereo<double> (64), {64});
		frames += 64;
	}
	return frames;
}

/** The wet output (Mix 100 %, the other values at their defaults) of a unit
    impulse on both inputs at 44.1 kHz, after the start-up rebuild. */
inline Stereo<double> wetImpulseResponse (size_t frames)
{
	PlugParamBlock wetOnly;
	wetOnly.mixNorm = 1.0;
	auto engine = makeProcessor (44100.0, wetOnly);
	finishRebuild (*engine);
	Stereo<double> impulse (frames);
	impulse.left[0] = impulse.right[0] = 1.0;
	return render (*engine, impulse);
}

} // namespace Vst
} // namespace Steinberg
