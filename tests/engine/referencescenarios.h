// The reference renders' scenarios and their fingerprints, for every renderer that must
// give the engine's pinned sound: the processor driven directly (reference_test.cpp) and
// the plug-in through another format's adapter (tests/clap). Each scenario's whole output
// is compared by its SHA-256 with tests/engine/references.txt; a few stored samples show
// where a changed output first differs.
#pragma once

#include "plugparamblock.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Steinberg {
namespace Vst {

/** A parameter point that reaches the processor with the block holding `frame`. */
struct Event
{
	int64_t frame;
	ParamID tag;
	ParamValue value;
};

enum class Input
{
	impulses,  // a unit impulse on both channels every `impulseSpacing` frames
	noise,     // independent white noise on both channels, amplitude 0.5
};

struct Scenario
{
	const char* name;
	double sampleRate;
	int32 sampleSize;
	std::vector<int32> blockSizes;
	PlugParamBlock state;
	Input input;
	double seconds;
	std::vector<Event> events;
};

/** The scenarios, each rendered from `state` restored before activation. */
std::vector<Scenario> referenceScenarios ();

/** A point of a block: its frame within the block. */
struct BlockPoint
{
	int32 offset;
	ParamID tag;
	ParamValue value;
};

/** One block of a scenario for its renderer: `frames` frames of input, the points that go
    with the block (in the scenario's order), and the room for the output. */
template <typename Sample>
struct ScenarioBlock
{
	int32 frames;
	const Sample* inputs[2];
	Sample* outputs[2];
	std::vector<BlockPoint> points;
};

template <typename Sample>
using BlockRenderer = std::function<void (ScenarioBlock<Sample>& block)>;

/** The scenario's output, interleaved left/right, as doubles: its input fed block by block
    to `render`, which has been set up for the scenario's rate with its state. */
template <typename Sample>
std::vector<double> renderScenario (const Scenario& scenario, const BlockRenderer<Sample>& render);

/** What is stored of a render: its length, the SHA-256 of its samples (as the host
    received them: 4-byte floats or 8-byte doubles, little-endian) and both channels at a
    few frames. */
struct Fingerprint
{
	int64_t frames = 0;
	std::string sha256;
	std::map<int64_t, std::pair<double, double>> excerpts;
};

Fingerprint fingerprintOf (const Scenario& scenario, const std::vector<double>& output);

using Fingerprints = std::vector<std::pair<std::string, Fingerprint>>;

/** The stored references (VELUNE_REFERENCE_FILE). */
std::map<std::string, Fingerprint> readReferences ();
void writeReferences (const Fingerprints& prints);

/** Expects every print to equal its stored reference (gtest failures otherwise): bit for
    bit, or, where this build's maths library is not the one the references were made with
    (referencesFromOtherLibm), the stored samples within a relative kOtherLibmTolerance. */
void expectReferences (const Fingerprints& prints);

/** The references are recorded on Linux x86-64 with a CPU that has FMA and AVX2, where
    glibc runs its FMA variants of pow, exp and sin. MinGW-w64's pow rounds differently
    from glibc's for some arguments (one unit in the last place; in these scenarios about
    0.3 % of the calls), and so do glibc's variants for CPUs without FMA: there the renders
    differ in their last bits, and the stored samples are compared within a relative
    tolerance instead. */
bool referencesFromOtherLibm ();
constexpr double kOtherLibmTolerance = 1e-9;

} // namespace Vst
} // namespace Steinberg
