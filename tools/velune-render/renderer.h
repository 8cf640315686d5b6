// Renders a signal through the plug-in bundle, driving it as a host does.
#pragma once

#include "parameteroptions.h"
#include "stereosignal.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velune {
namespace render {

/** Frames per process call. */
static constexpr int32_t kBlockFrames = 512;

struct RenderSettings
{
	std::string bundlePath;
	tools::ParameterOptions parameters;
	/** Told after every block: frames processed (the start-up rebuild included) of all. */
	std::function<void (int64_t done, int64_t total)> progress;
};

/** The parameters as the render ran with them, as the plug-in shows them: "Level 0.00 dB",
    "Mix 50 %", ..., "Bypass Off", in the plug-in's order. */
using SettingTexts = std::vector<std::string>;

/** Loads the bundle, applies the preset and then the parameter values
    before activation, processes input at sampleRate in blocks of
    kBlockFrames and answers the input's length plus the plug-in's tail.
    False with a one-line error when the bundle cannot be loaded or refuses
    the set-up, the preset or a parameter value. */
bool renderThroughPlugin (const RenderSettings& settings, const StereoSignal& input,
                          double sampleRate, StereoSignal& output, SettingTexts& texts,
                          std::string& error);

/** Silence processed and dropped after activation: every activation starts
    with a rebuild of the wet path (150 ms fade-out, 250 ms hold, 50 ms
    fade-in), so the kept output begins once that has finished. 1 ms to
    spare, in whole blocks. */
int64_t preRollFrames (double sampleRate);

} // namespace render
} // namespace velune
