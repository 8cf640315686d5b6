// The plug-in's reset (on the audio thread, while active) clears what it holds: after it,
// the plug-in renders exactly what a freshly activated instance renders, and it allocates
// nothing.
#include "clapfixture.h"

#include "engine/stereosignal.h"
#include "plugparamblock.h"
#include "state/statebytes.h"

#if !defined(_WIN32)
#include "failingallocation.h"
#endif

#include <memory>
#include <vector>

namespace velune {
namespace testing {
namespace {

using namespace Steinberg::Vst;

constexpr double kRate = 48000.0;
constexpr uint32_t kBlockFrames = 256;
/** Blocks before the reset: past the first rebuild's fades (activation starts one) into
    a sounding reverb. */
constexpr size_t kBlocksBefore = 200;
/** Blocks after it: through the rebuild that the reset starts again, and the swell. */
constexpr size_t kBlocksAfter = 300;

/** An instance at `params`, activated and processing. */
std::unique_ptr<ClapInstance> processingInstance (const ClapModule& module, ClapTestHost& host,
                                                  const PlugParamBlock& params)
{
	auto instance = std::make_unique<ClapInstance> (module, host);
	const StateBytes state = stateBytes (params);
	EXPECT_TRUE (instance->isReady ());
	EXPECT_TRUE (instance->loadState (std::string (state.begin (), state.end ())));
	EXPECT_TRUE (instance->activate (kRate, kBlockFrames));
	EXPECT_TRUE (instance->startProcessing ());
	return instance;
}

/** Blocks `first` .. `first + count - 1` of `input` through `instance`: the left channel's
    frames, then the right channel's, block by block. */
template <typename Sample>
std::vector<Sample> render (ClapInstance& instance, const Stereo<double>& input, size_t first, size_t count)
{
	ClapBuffers<Sample> buffers (kBlockFrames);
	InputEventList in;
	OutputEventList out;
	std::vector<Sample> output;
	for (size_t block = first; block < first + count; ++block)
	{
		for (uint32_t n = 0; n < kBlockFrames; ++n)
		{
			buffers.input (0)[n] = static_cast<Sample> (input.left[block * kBlockFrames + n]);
			buffers.input (1)[n] = static_cast<Sample> (input.right[block * kBlockFrames + n]);
		}
		EXPECT_EQ (instance.process (buffers, kBlockFrames, in, out), clap::kProcessContinue);
		for (int channel = 0; channel < 2; ++channel)
			output.insert (output.end (), buffers.output (channel), buffers.output (channel) + kBlockFrames);
	}
	return output;
}

PlugParamBlock movedParams ()
{
	PlugParamBlock params;
	params.levelNorm = 0.6;
	params.mixNorm = 0.8;
	params.predelayNorm = 0.3;
	params.rvbTimeNorm = 0.9;
	params.diffusionNorm = 0.7;
	params.lpCutNorm = 0.4;
	return params;
}

template <typename Sample>
void expectResetRendersAsFreshInstance (const ClapModule& module, const PlugParamBlock& params, unsigned seed)
{
	const Stereo<double> input = noise ((kBlocksBefore + kBlocksAfter) * kBlockFrames, seed);

	ClapTestHost host;
	auto used = processingInstance (module, host, params);
	render<Sample> (*used, input, 0, kBlocksBefore);
	auto playedOn = processingInstance (module, host, params);
	render<Sample> (*playedOn, input, 0, kBlocksBefore);
	used->reset ();
	const std::vector<Sample> afterReset = render<Sample> (*used, input, kBlocksBefore, kBlocksAfter);

	auto fresh = processingInstance (module, host, params);
	const std::vector<Sample> expected = render<Sample> (*fresh, input, kBlocksBefore, kBlocksAfter);
	EXPECT_TRUE (afterReset == expected) << "bit for bit";
	EXPECT_FALSE (render<Sample> (*playedOn, input, kBlocksBefore, kBlocksAfter) == expected)
	    << "without the reset the reverb plays on";
	EXPECT_TRUE (host.threadViolations ().empty ());
}

using ClapReset = ClapModuleTest;

TEST_F (ClapReset, ThePluginRendersAsAFreshlyActivatedOne)
{
	struct Case
	{
		const char* name;
		PlugParamBlock params;
		bool wide;
	};
	const Case cases[] = {{"defaults, 64-bit", PlugParamBlock {}, true},
	                      {"defaults, 32-bit", PlugParamBlock {}, false},
	                      {"every value moved, 64-bit", movedParams (), true},
	                      {"every value moved, 32-bit", movedParams (), false}};
	unsigned seed = 29;
	for (const Case& test : cases)
	{
		SCOPED_TRACE (test.name);
		if (test.wide)
			expectResetRendersAsFreshInstance<double> (*module, test.params, ++seed);
		else
			expectResetRendersAsFreshInstance<float> (*module, test.params, ++seed);
	}
}

#if !defined(_WIN32)
// The module takes this program's operator new (failingallocation.cpp), which fails on
// demand on the thread that asks.
TEST_F (ClapReset, AllocatesNothing)
{
	ClapTestHost host;
	{
		velune::test::FailingAllocations none (0);
		const clap::PluginFactory& factory = module->factory ();
		EXPECT_EQ (factory.createPlugin (&factory, host.clapHost (), module->pluginId ()), nullptr)
		    << "the module allocates through this program's operator new";
	}
	auto instance = processingInstance (*module, host, movedParams ());
	render<float> (*instance, noise (16 * kBlockFrames, 3), 0, 16);
	bool allocated = true;
	host.onAudioThread ([&] {
		velune::test::FailingAllocations none (0);
		instance->plugin ()->reset (instance->plugin ());
		allocated = none.failed ();
	});
	EXPECT_FALSE (allocated);
}
#endif

} // namespace
} // namespace testing
} // namespace velune
