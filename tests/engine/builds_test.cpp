// The network's builds for the instruction sets (scalar, SSE2 or NEON, AVX2,
// AVX-512): each one this CPU runs gives the scalar build's output bit for
// bit, over block sizes that leave remainders to every vector width, runs
// cut short by line wraps and rebuilds, and rates whose delays are a single
// sample or none.
#include "engine/engineprobe.h"

#include "plugparams.h"

#include <cstdio>
#include <cstdlib>

namespace Steinberg {
namespace Vst {
namespace {

struct BuildCase
{
	double rate;
	int32 sampleSize;
	std::vector<int32> blockSizes;
};

const BuildCase kCases[] = {
    {44100.0, kSample64, {512}},
    {48000.0, kSample32, {1, 3, 7, 64, 100}},
    {96000.0, kSample64, {13, 4096}},
    {1000.0, kSample64, {5, 37}}, // diffuser delays of 2 to 13 samples
    {100.0, kSample32, {3}},      // diffuser delays of 0 and 1 sample
};

/** Noise through `build` for 1.4 s: the start-up rebuild, then a glide of
    Diffusion and Mix and a change of Rvb Time with the rebuild it starts. */
template <typename Sample>
Stereo<Sample> renderThrough (const EngineKernels& build, const BuildCase& c)
{
	PlugParamBlock state;
	state.mixNorm = 0.8;
	state.rvbTimeNorm = 0.3;
	state.predelayNorm = 0.2;
	auto engine = makeProcessor (c.rate, state, true, c.sampleSize);
	engine->kernels = &build;

	const auto half = static_cast<size_t> (0.7 * c.rate);
	const Stereo<Sample> input = noise<Sample> (2 * half, 3);
	Stereo<Sample> first (half);
	Stereo<Sample> second (half);
	std::copy_n (input.left.begin (), half, first.left.begin ());
	std::copy_n (input.right.begin (), half, first.right.begin ());
	std::copy (input.left.begin () + static_cast<long> (half), input.left.end (), second.left.begin ());
	std::copy (input.right.begin () + static_cast<long> (half), input.right.end (),
	           second.right.begin ());

	Stereo<Sample> output = render (*engine, first, c.blockSizes);
	velune::hostkit::ParameterChanges changes;
	changes.addPoint (kDiffusionId, 0, 0.3);
	changes.addPoint (kMixId, 0, 0.4);
	changes.addPoint (kRvbTimeId, 0, 0.9);
	const Stereo<Sample> rest = render (*engine, second, c.blockSizes, &changes);
	output.left.insert (output.left.end (), rest.left.begin (), rest.left.end ());
	output.right.insert (output.right.end (), rest.right.begin (), rest.right.end ());
	return output;
}

template <typename Sample>
void expectEveryBuildLikeTheScalarOne (const BuildCase& c)
{
	const EngineKernels* const* builds = runnableEngineKernels ();
	const Stereo<Sample> scalar = renderThrough<Sample> (*builds[0], c);
	for (auto build = builds + 1; *build; ++build)
		EXPECT_TRUE (renderThrough<Sample> (**build, c) == scalar)
		    << (*build)->name << " at " << c.rate << " Hz";
}

TEST (EngineBuilds, EveryBuildThisCpuRunsGivesTheScalarBuildsBits)
{
	ASSERT_STREQ (runnableEngineKernels ()[0]->name, "scalar");
	for (const BuildCase& c : kCases)
	{
		if (c.sampleSize == kSample64)
			expectEveryBuildLikeTheScalarOne<double> (c);
		else
			expectEveryBuildLikeTheScalarOne<float> (c);
	}
}

/** On an emulated CPU of known features, the test run names the build the
    engine must take there. */
const char* expectedWidestBuild ()
{
	return std::getenv ("VELUNE_EXPECT_WIDEST_BUILD");
}

TEST (EngineBuilds, ActivationTakesTheWidestBuildThisCpuRuns)
{
	const EngineKernels* const* builds = runnableEngineKernels ();
	size_t count = 0;
	while (builds[count])
		++count;
	EXPECT_GE (count, 2u) << "scalar and the baseline vector build";

	auto engine = makeProcessor (48000.0);
	EXPECT_EQ (engine->kernels, builds[count - 1]);
	EXPECT_EQ (engine->kernels, &widestEngineKernels ());
	std::printf ("widest build on this CPU: %s\n", engine->kernels->name);
	if (expectedWidestBuild ())
		EXPECT_STREQ (engine->kernels->name, expectedWidestBuild ());
}

} // namespace
} // namespace Vst
} // namespace Steinberg
