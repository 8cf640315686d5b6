// The picture of a render: the input and the output as waveform envelopes (the peak of each
// channel, in dB, in short stretches of time) against time, with the settings written on it,
// drawn with cairo into a PNG file.
#pragma once

#include "stereosignal.h"

#include <string>
#include <vector>

namespace velune {
namespace render {

struct PlotContent
{
	const StereoSignal* input = nullptr;
	const StereoSignal* output = nullptr;
	double sampleRate = 0.0;
	std::string title;                  // e.g. "in.wav -> out.wav"
	std::vector<std::string> settings;  // e.g. "Level 0.00 dB", "Mix 50 %", ...
};

/** The picture's size in pixels. */
static constexpr int kPlotWidth = 1000;
static constexpr int kPlotHeight = 620;

/** Writes the PNG; false with a one-line error when it cannot be written. */
bool writePlot (const std::string& path, const PlotContent& content, std::string& error);

} // namespace render
} // namespace velune
