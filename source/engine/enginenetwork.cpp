// The reverb network's runs: how long a run may be, where it finds its lines
// and the hand-over to the network's build for this CPU
// (enginekernelbodies.h: predelay, input diffusers, the sixteen truncated
// comb lines, output diffusers, mid/side high-pass and the dry/wet mix).
#include "engineconstants.h"
#include "plugprocessor.h"

#include <algorithm>

namespace Steinberg {
namespace Vst {

using namespace EngineConstants;

void PlugProcessor::limitRuns ()
{
	// A run must not read back what it writes itself: every delay it reads
	// is at least its length (a delay of 0 reads the oldest sample, before
	// the run writes there). The input history is written for the whole run
	// before the cut-offs are read, so no span may reach back to a frame of
	// the run from the far end of the history.
	int32 longest = kMaxRunFrames;
	auto notLongerThan = [&longest] (int32 delay) {
		if (delay > 0)
			longest = std::min (longest, delay);
	};
	for (int32 s = 0; s < 4; ++s)
	{
		notLongerThan (inputDiffuserLengths[s]);
		notLongerThan (outputDiffuserLengths[s]);
	}
	const int32 historyLength = kHistoryLengthFactor * bufferLength;
	for (int32 i = 0; i < 16; ++i)
	{
		notLongerThan (combLengths[i]);
		notLongerThan (historyLength - combSpans[i]);
	}
	longestRun = longest;
}

void PlugProcessor::placeLines ()
{
	const int32 w = writeIndex;
	const int32 cw = combWriteIndex;
	const int32 dw = diffuserWriteIndex;
	const int32 hw = historyWriteIndex;
	const int32 historyLength = kHistoryLengthFactor * bufferLength;
	int32 untilWrap = std::min ({bufferLength - w, combLineLength - cw, diffuserLineLength - dw,
	                             historyLength - hw});
	// A read behind the start of its line starts near its end, and reaches
	// the end after as many frames as it was behind. Lines stored in pairs
	// take two elements a frame.
	auto readAt = [&untilWrap] (DelayBuffer& line, int32 position, int32 delay, int32 lineLength,
	                            int32 stride) {
		int32 r = position - delay;
		if (r < 0)
		{
			untilWrap = std::min (untilWrap, -r);
			r += lineLength;
		}
		return line.get () + stride * r;
	};
	auto stage = [&] (DelayBuffer& lines, int32 delay) {
		return AllpassLines {readAt (lines, dw, delay, diffuserLineLength, 2), lines.get () + 2 * dw};
	};

	NetworkLines& placed = placedLines;
	placed.predelayInput = predelayLine.get () + w;
	placed.predelayOutput = readAt (predelayLine, w, predelaySamples, bufferLength, 1);
	for (int32 s = 0; s < 4; ++s)
	{
		placed.inputStages[s] = stage (inputDiffuserStages[s], inputDiffuserLengths[s]);
		placed.outputStages[s] = stage (outputDiffuserStages[s], outputDiffuserLengths[s]);
	}
	for (int32 j = 0; j < 8; ++j)
	{
		placed.combs.taps[j] = readAt (combLinePairs[j], cw, combLengths[j], combLineLength, 2);
		placed.combs.cutOffs[j] = readAt (inputHistory, hw, combSpans[j], historyLength, 1);
		placed.combs.lines[j] = combLinePairs[j].get () + 2 * cw;
	}
	std::copy_n (combOutputWeights, 16, placed.combs.weights);
	std::copy_n (combGains, 16, placed.combs.gains);
	std::copy_n (combEndGains, 16, placed.combs.endGains);
	placed.history = inputHistory.get () + hw;
	framesPlaced = 0;
	framesUntilWrap = untilWrap;
}

void PlugProcessor::runNetwork (int32 first, int32 end)
{
	while (first < end)
	{
		if (framesUntilWrap == 0)
			placeLines ();
		const int32 count = std::min ({end - first, longestRun, framesUntilWrap});
		processRun (first, count);
		first += count;
	}
}

void PlugProcessor::processRun (int32 first, int32 count)
{
	NetworkFilters filters {
	    {feedbackFilterGain, feedbackFilterPole, feedbackFilterPrevIn, feedbackFilterPrevOut},
	    {midHighpassGain, midHighpassPole, midHighpassPrevIn, midHighpassPrevOut},
	    {sideHighpassGain, sideHighpassPole, sideHighpassPrevIn, sideHighpassPrevOut}};
	// A run shorter than one vector takes the scalar build, which computes it
	// the same way with less set-up.
	const EngineKernels& build = count < kernels->width ? scalarEngineKernels () : *kernels;
	build.runNetwork (placedLines, filters, frameBuffers, first, count, framesPlaced);
	feedbackFilterPrevIn = filters.feedback.previousIn;
	feedbackFilterPrevOut = filters.feedback.previousOut;
	midHighpassPrevIn = filters.midHighpass.previousIn;
	midHighpassPrevOut = filters.midHighpass.previousOut;
	sideHighpassPrevIn = filters.sideHighpass.previousIn;
	sideHighpassPrevOut = filters.sideHighpass.previousOut;

	framesPlaced += count;
	framesUntilWrap -= count;
	auto advance = [count] (int32& position, int32 lineLength) {
		position += count;
		if (position == lineLength)
			position = 0;
	};
	advance (writeIndex, bufferLength);
	advance (combWriteIndex, combLineLength);
	advance (diffuserWriteIndex, diffuserLineLength);
	advance (historyWriteIndex, kHistoryLengthFactor * bufferLength);
}

} // namespace Vst
} // namespace Steinberg
