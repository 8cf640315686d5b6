#include "referencescenarios.h"

#include "sha256.h"
#include "stereosignal.h"

#include "plugparams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Steinberg {
namespace Vst {
namespace {

constexpr int64_t kImpulseSpacingSeconds = 2;
constexpr int kExcerpts = 8;

PlugParamBlock block (double level, double mix, double predelay, double rvbTime,
                      double diffusion, double lpCut)
{
	PlugParamBlock state;
	state.levelNorm = level;
	state.mixNorm = mix;
	state.predelayNorm = predelay;
	state.rvbTimeNorm = rvbTime;
	state.diffusionNorm = diffusion;
	state.lpCutNorm = lpCut;
	return state;
}

int64_t at (double seconds, double sampleRate)
{
	return static_cast<int64_t> (seconds * sampleRate);
}

} // namespace

bool referencesFromOtherLibm ()
{
#if defined(_WIN32)
	return true;
#elif defined(__x86_64__)
	return !(__builtin_cpu_supports ("fma") && __builtin_cpu_supports ("avx2"));
#else
	return false;
#endif
}

std::vector<Scenario> referenceScenarios ()
{
	std::vector<Scenario> list;
	// Start-up rebuild, then the impulse response at the default values.
	list.push_back ({"impulse-44100-f64-defaults", 44100.0, kSample64, {512}, PlugParamBlock {},
	                 Input::impulses, 1.0, {}});
	// Non-default values from a state, 32-bit, an odd block size.
	list.push_back ({"noise-48000-f32", 48000.0, kSample32, {480},
	                 block (0.65, 0.8, 0.3, 0.7, 0.55, 0.9), Input::noise, 1.0, {}});
	// The longest reverb time, no predelay and no diffusion, at 96 kHz.
	list.push_back ({"impulse-96000-f64-long", 96000.0, kSample64, {1024},
	                 block (0.7, 1.0, 0.0, 1.0, 0.0, 0.4), Input::impulses, 1.8, {}});
	// Every parameter automated: glides, a rebuild, a change of Rvb Time
	// during the fade-in that follows it, Bypass on and off, several points
	// in one queue (the last one counts).
	const double r = 48000.0;
	list.push_back ({"automation-48000-f64", r, kSample64, {256}, PlugParamBlock {}, Input::noise,
	                 2.2,
	                 {{at (0.10, r), kLevelId, 0.6},
	                  {at (0.55, r), kMixId, 0.8},
	                  {at (0.55, r) + 10, kDiffusionId, 0.4},
	                  {at (0.60, r), kLPCutId, 0.3},
	                  {at (0.65, r), kPredelayId, 0.2},
	                  {at (1.07, r), kRvbTimeId, 0.6},
	                  {at (1.20, r), kBypassId, 1.0},
	                  {at (1.30, r), kBypassId, 0.0},
	                  {at (1.50, r), kLevelId, 0.9},
	                  {at (1.50, r) + 5, kDiffusionId, 0.0},
	                  {at (1.50, r) + 7, kMixId, 1.0},
	                  {at (1.80, r), kLPCutId, 1.0},
	                  {at (1.80, r) + 100, kLPCutId, 0.8},
	                  {at (1.80, r), kDiffusionId, 1.0}}});
	// One frame per process call, 32-bit, with two changes on the way.
	const double s = 44100.0;
	list.push_back ({"single-frames-44100-f32", s, kSample32, {1}, block (0.75, 0.6, 0.4, 0.1, 0.8, 0.7),
	                 Input::noise, 0.7,
	                 {{at (0.20, s), kLPCutId, 0.5}, {at (0.50, s), kMixId, 0.9}}});
	return list;
}

template <typename Sample>
std::vector<double> renderScenario (const Scenario& scenario, const BlockRenderer<Sample>& render)
{
	const auto frames = at (scenario.seconds, scenario.sampleRate);
	const int32 largest = *std::max_element (scenario.blockSizes.begin (), scenario.blockSizes.end ());
	std::vector<Sample> inputs[2] = {std::vector<Sample> (static_cast<size_t> (largest)),
	                                 std::vector<Sample> (static_cast<size_t> (largest))};
	std::vector<Sample> outputs[2] = {std::vector<Sample> (static_cast<size_t> (largest)),
	                                  std::vector<Sample> (static_cast<size_t> (largest))};
	const Stereo<double> noiseInput = noise (static_cast<size_t> (frames), 5);
	const int64_t impulseSpacing = at (kImpulseSpacingSeconds, scenario.sampleRate);
	const int64_t impulseStart = at (0.5, scenario.sampleRate);  // after the start-up rebuild

	std::vector<double> output;
	output.reserve (static_cast<size_t> (2 * frames));
	int64_t position = 0;
	for (size_t blockIndex = 0; position < frames; ++blockIndex)
	{
		const auto count = static_cast<int32> (std::min<int64_t> (
		    scenario.blockSizes[blockIndex % scenario.blockSizes.size ()], frames - position));
		for (int32 n = 0; n < count; ++n)
		{
			const int64_t frame = position + n;
			double left = 0.0, right = 0.0;
			if (scenario.input == Input::noise)
			{
				left = noiseInput.left[static_cast<size_t> (frame)];
				right = noiseInput.right[static_cast<size_t> (frame)];
			}
			else if (frame >= impulseStart && (frame - impulseStart) % impulseSpacing == 0)
				left = right = 1.0;
			inputs[0][static_cast<size_t> (n)] = static_cast<Sample> (left);
			inputs[1][static_cast<size_t> (n)] = static_cast<Sample> (right);
		}
		ScenarioBlock<Sample> block {count, {inputs[0].data (), inputs[1].data ()},
		                             {outputs[0].data (), outputs[1].data ()}, {}};
		for (const Event& event : scenario.events)
			if (event.frame >= position && event.frame < position + count)
				block.points.push_back ({static_cast<int32> (event.frame - position), event.tag, event.value});
		render (block);
		for (int32 n = 0; n < count; ++n)
		{
			output.push_back (outputs[0][static_cast<size_t> (n)]);
			output.push_back (outputs[1][static_cast<size_t> (n)]);
		}
		position += count;
	}
	return output;
}

template std::vector<double> renderScenario<float> (const Scenario&, const BlockRenderer<float>&);
template std::vector<double> renderScenario<double> (const Scenario&, const BlockRenderer<double>&);

Fingerprint fingerprintOf (const Scenario& scenario, const std::vector<double>& output)
{
	Fingerprint print;
	print.frames = static_cast<int64_t> (output.size () / 2);
	VeluneTest::Sha256 hash;
	for (double sample : output)
	{
		uint8_t bytes[8];
		size_t width = 8;
		uint64_t bits = 0;
		if (scenario.sampleSize == kSample64)
			std::memcpy (&bits, &sample, 8);
		else
		{
			const float narrow = static_cast<float> (sample);
			uint32_t narrowBits = 0;
			std::memcpy (&narrowBits, &narrow, 4);
			bits = narrowBits;
			width = 4;
		}
		for (size_t i = 0; i < width; ++i)
			bytes[i] = static_cast<uint8_t> (bits >> (8 * i));
		hash.add (bytes, width);
	}
	print.sha256 = hash.hexDigest ();
	for (int k = 1; k <= kExcerpts; ++k)
	{
		const int64_t frame = print.frames * k / (kExcerpts + 1);
		print.excerpts[frame] = {output[static_cast<size_t> (2 * frame)],
		                         output[static_cast<size_t> (2 * frame + 1)]};
	}
	return print;
}

//--- the reference file ---------------------------------------------------
//   render NAME FRAMES SHA256
//   sample NAME FRAME LEFT RIGHT        (hexadecimal floating point)

std::map<std::string, Fingerprint> readReferences ()
{
	std::map<std::string, Fingerprint> references;
	std::ifstream file (VELUNE_REFERENCE_FILE);
	std::string line;
	while (std::getline (file, line))
	{
		std::istringstream fields (line);
		std::string kind, name;
		fields >> kind >> name;
		if (kind == "render")
			fields >> references[name].frames >> references[name].sha256;
		else if (kind == "sample")
		{
			int64_t frame = 0;
			std::string left, right;
			fields >> frame >> left >> right;
			references[name].excerpts[frame] = {std::strtod (left.c_str (), nullptr),
			                                    std::strtod (right.c_str (), nullptr)};
		}
	}
	return references;
}

void writeReferences (const Fingerprints& prints)
{
	std::ofstream file (VELUNE_REFERENCE_FILE);
	file << "# Reference renders of the engine (tests/engine/reference_test.cpp).\n";
	for (const auto& [name, print] : prints)
	{
		file << "render " << name << " " << print.frames << " " << print.sha256 << "\n";
		for (const auto& [frame, samples] : print.excerpts)
		{
			char text[128];
			std::snprintf (text, sizeof text, "sample %s %" PRId64 " %a %a\n", name.c_str (), frame,
			               samples.first, samples.second);
			file << text;
		}
	}
}

void expectReferences (const Fingerprints& prints)
{
	const auto references = readReferences ();
	ASSERT_EQ (references.size (), prints.size ()) << "missing references in " << VELUNE_REFERENCE_FILE;
	for (const auto& [name, print] : prints)
	{
		SCOPED_TRACE (name);
		const auto found = references.find (name);
		ASSERT_NE (found, references.end ());
		const Fingerprint& expected = found->second;
		EXPECT_EQ (print.frames, expected.frames);
		if (print.sha256 == expected.sha256)
			continue;
		if (referencesFromOtherLibm ())
		{
			for (const auto& [frame, samples] : expected.excerpts)
			{
				const auto got = print.excerpts.find (frame);
				ASSERT_NE (got, print.excerpts.end ());
				EXPECT_NEAR (got->second.first, samples.first, kOtherLibmTolerance * std::fabs (samples.first)) << frame;
				EXPECT_NEAR (got->second.second, samples.second, kOtherLibmTolerance * std::fabs (samples.second)) << frame;
			}
			continue;
		}
		std::string where = "no stored sample differs";
		for (const auto& [frame, samples] : expected.excerpts)
		{
			const auto got = print.excerpts.find (frame);
			if (got != print.excerpts.end () && got->second == samples)
				continue;
			char text[256];
			std::snprintf (text, sizeof text,
			               "the first stored frame that differs is %" PRId64 ": expected %a %a, got %a %a",
			               frame, samples.first, samples.second,
			               got == print.excerpts.end () ? 0.0 : got->second.first,
			               got == print.excerpts.end () ? 0.0 : got->second.second);
			where = text;
			break;
		}
		ADD_FAILURE () << "the output differs from the reference; " << where;
	}
}

} // namespace Vst
} // namespace Steinberg
