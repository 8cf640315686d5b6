// The bundle under a strict host, the way plug-in validators drive it at
// their strictest: lifecycles repeated, set-ups changed between activations,
// odd blocks, automation at every sample offset, state moved between playing
// instances, instances in parallel threads, and the module loaded and
// unloaded many times in one process.
#include "parameterchanges.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "plugparamblock.h"
#include "plugparams.h"
#include "processbuffers.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace velune {
namespace testing {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using hostkit::ParameterChanges;
using hostkit::PluginInstance;
using hostkit::PluginModule;
using hostkit::StereoProcessBuffers;

// Loads the module from the bundle directory fixed at build time. A failed load records a
// non-fatal failure with the loader's message and returns null, so every caller checks the result;
// the fixture does this in SetUp.
std::unique_ptr<PluginModule> loadBundle ()
{
	std::string error;
	auto module = PluginModule::load (VELUNE_BUNDLE_DIR, error);
	EXPECT_TRUE (module) << error;
	return module;
}

/** A paired, set-up instance of the bundle's module. */
std::unique_ptr<PluginInstance> makeInstance (PluginModule& module, FUnknown* host, double rate,
                                              int32 maxFrames, int32 sampleSize = kSample64)
{
	std::string error;
	// Creates the paired component and controller through the module's factory. On failure the
	// reason is reported and null is returned before any set-up is tried.
	auto instance = PluginInstance::create (module.factory (), host, error);
	EXPECT_TRUE (instance) << error;
	if (!instance)
		return nullptr;
	// The fields are, in order: process mode, symbolic sample size, largest block in samples, and
	// sample rate. The mode is always realtime here.
	ProcessSetup setup {kRealtime, sampleSize, maxFrames, rate};
	EXPECT_EQ (instance->setupStereo (setup), kResultOk);
	return instance;
}

/** Fills both inputs with noise. */
template <typename Sample>
void fillNoise (StereoProcessBuffers<Sample>& buffers, int32 frames, std::mt19937& random)
{
	// Values lie in [-0.5, 0.5) and are drawn channel 0 first, then channel 1. The input therefore
	// depends only on the seed and the block sizes, which lets separately seeded runs be compared
	// sample for sample.
	std::uniform_real_distribution<double> uniform (-0.5, 0.5);
	for (int32 ch = 0; ch < 2; ++ch)
		for (int32 i = 0; i < frames; ++i)
			buffers.input (ch)[i] = static_cast<Sample> (uniform (random));
}

template <typename Sample>
bool outputIsFinite (StereoProcessBuffers<Sample>& buffers, int32 frames)
{
	// Stops at the first NaN or infinity in either output channel. Only the first `frames` samples
	// are looked at, so samples beyond the current block never count.
	for (int32 ch = 0; ch < 2; ++ch)
		for (int32 i = 0; i < frames; ++i)
			if (!std::isfinite (buffers.output (ch)[i]))
				return false;
	return true;
}

/** Both output channels of a block, appended. */
template <typename Sample>
void appendOutput (StereoProcessBuffers<Sample>& buffers, int32 frames, std::vector<Sample>& to)
{
	// Appends channel 0's frames, then channel 1's, so two collected vectors are equal only if
	// both channels matched in every block.
	for (int32 ch = 0; ch < 2; ++ch)
		to.insert (to.end (), buffers.output (ch), buffers.output (ch) + frames);
}

std::vector<uint8_t> stateOf (IComponent& component)
{
	// The stream is fresh, so its contents are exactly the bytes getState wrote, ready for
	// byte-for-byte comparison.
	auto stream = owned (new MemoryStream);
	EXPECT_EQ (component.getState (stream), kResultOk);
	const auto* bytes = reinterpret_cast<const uint8_t*> (stream->getData ());
	return {bytes, bytes + stream->getSize ()};
}

// Each test gets its own host and a freshly loaded module, and SetUp stops the test if loading
// failed.
class Torture : public ::testing::Test
{
protected:
	void SetUp () override { ASSERT_TRUE (module); }
	HostApplication host;  // not reference counted; outlives the instances
	// Declared after host, so the module is loaded in the member initializer before SetUp runs and
	// is destroyed before the host.
	std::unique_ptr<PluginModule> module = loadBundle ();
};

TEST_F (Torture, CreateInitializeTerminateCycles)
{
	// Twenty instances, each terminated and re-initialized three times on the same objects. Each
	// time, one audio input bus and the full parameter count must come back, so initialize has to
	// rebuild what terminate took down.
	for (int cycle = 0; cycle < 20; ++cycle)
	{
		auto instance = makeInstance (*module, &host, 48000., 512);
		ASSERT_TRUE (instance);
		// Terminate and initialize again on the same objects.
		for (int again = 0; again < 3; ++again)
		{
			ASSERT_EQ (instance->component ()->terminate (), kResultOk);
			ASSERT_EQ (instance->controller ()->terminate (), kResultOk);
			ASSERT_EQ (instance->component ()->initialize (&host), kResultOk);
			ASSERT_EQ (instance->controller ()->initialize (&host), kResultOk);
			EXPECT_EQ (instance->component ()->getBusCount (kAudio, kInput), 1);
			EXPECT_EQ (instance->controller ()->getParameterCount (), kNumPlugParams);
		}
		// After all the cycles, the controller must still accept the component's state.
		ASSERT_EQ (instance->syncControllerState (), kResultOk);
	}
}

TEST_F (Torture, ActivationsWithNewRatesAndBlockSizesInBothSampleSizes)
{
	struct SetUpCase
	{
		double rate;
		int32 maxFrames;
	};
	// Rates run from 8 kHz to 384 kHz, and block limits from 1 to 8192, including the odd sizes 7
	// and 333.
	const SetUpCase cases[] = {{8000., 1},     {384000., 8192}, {44100., 512}, {11025., 7},
	                           {192000., 4096}, {22050., 8192},  {96000., 1},   {48000., 333}};
	// A single instance goes through all 16 set-ups (8 cases in each of 2 sample sizes). Each
	// set-up is applied while inactive, then the instance is activated, run and deactivated.
	auto instance = makeInstance (*module, &host, 44100., 512);
	ASSERT_TRUE (instance);
	std::mt19937 random (7);
	for (int32 sampleSize : {kSample32, kSample64})
		for (const SetUpCase& c : cases)
		{
			SCOPED_TRACE (std::to_string (c.rate) + " Hz, " + std::to_string (c.maxFrames) +
			              " frames, sample size " + std::to_string (sampleSize));
			ProcessSetup setup {kRealtime, sampleSize, c.maxFrames, c.rate};
			ASSERT_EQ (instance->processor ()->setupProcessing (setup), kResultOk);
			ASSERT_EQ (instance->activate (), kResultOk);
			// The tail is expected to be 0.85 s of samples, truncated. At 44100 Hz that is 37485
			// samples; at 11025 Hz, 9371.25 becomes 9371.
			ASSERT_EQ (instance->processor ()->getTailSamples (),
			           static_cast<uint32> ((0.35 + 0.5) * c.rate));
			auto run = [&] (auto& buffers) {
				// Block sizes: full, one frame, empty, just over half (333 gives 167, 1 gives 1),
				// then full again.
				for (int32 frames : {c.maxFrames, 1, 0, c.maxFrames / 2 + 1, c.maxFrames})
				{
					fillNoise (buffers, frames, random);
					ASSERT_EQ (instance->processor ()->process (buffers.prepare (frames)), kResultOk);
					ASSERT_TRUE (outputIsFinite (buffers, frames));
				}
			};
			// The buffer type follows the sample size just set up: float for 32-bit, double for
			// 64-bit.
			if (sampleSize == kSample32)
			{
				StereoProcessBuffers<float> buffers (c.maxFrames);
				run (buffers);
			}
			else
			{
				StereoProcessBuffers<double> buffers (c.maxFrames);
				run (buffers);
			}
			ASSERT_EQ (instance->deactivate (), kResultOk);
		}
}

TEST_F (Torture, ZeroFramesAndSilenceFlags)
{
	auto instance = makeInstance (*module, &host, 48000., 256);
	ASSERT_TRUE (instance);
	ASSERT_EQ (instance->activate (), kResultOk);
	StereoProcessBuffers<float> buffers (256);
	ParameterChanges changes;
	changes.addPoint (kMixId, 0, 0.9);
	// The mix change at offset 0 travels with a block of zero frames.
	ProcessData& empty = buffers.prepare (0, &changes);
	EXPECT_EQ (instance->processor ()->process (empty), kResultOk);
	PlugParamBlock saved;
	auto stream = owned (new MemoryStream);
	ASSERT_EQ (instance->component ()->getState (stream), kResultOk);
	// getState leaves the stream positioned after what it wrote, so the stream is rewound before
	// decoding.
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	ASSERT_EQ (readPlugState (saved, stream), kResultOk);
	EXPECT_EQ (saved.mixNorm, 0.9) << "a block of no frames still takes its changes";

	// Silent input flagged as such, for many blocks: the output is the tail
	// of nothing, finite and tiny.
	for (int block = 0; block < 200; ++block)
	{
		ProcessData& data = buffers.prepare (256);
		// The value 3 sets bits 0 and 1, flagging both input channels as silent.
		data.inputs[0].silenceFlags = 3;
		ASSERT_EQ (instance->processor ()->process (data), kResultOk);
		ASSERT_TRUE (outputIsFinite (buffers, 256));
		// Only channel 0 is held to the 1e-6 bound; both channels must be finite.
		for (int32 i = 0; i < 256; ++i)
			ASSERT_LT (std::fabs (buffers.output (0)[i]), 1e-6f);
	}
}

TEST_F (Torture, ChangesAtEverySampleOffsetTakeTheLastPoint)
{
	// One instance gets a point at every offset of the block for every
	// parameter, the other only each queue's last point: their outputs match.
	constexpr int32 kFrames = 64;
	auto everyOffset = makeInstance (*module, &host, 44100., kFrames);
	auto lastOnly = makeInstance (*module, &host, 44100., kFrames);
	ASSERT_TRUE (everyOffset && lastOnly);
	ASSERT_EQ (everyOffset->activate (), kResultOk);
	ASSERT_EQ (lastOnly->activate (), kResultOk);
	StereoProcessBuffers<double> a (kFrames), b (kFrames);
	// dense holds up to 64 points per parameter, one per offset; sparse holds one point per
	// parameter.
	ParameterChanges dense (kNumPlugParams, kFrames), sparse (kNumPlugParams, 1);
	std::mt19937 random (11);
	std::uniform_real_distribution<double> uniform (0., 1.);
	for (int block = 0; block < 400; ++block)
	{
		dense.clear ();
		sparse.clear ();
		// Changes arrive only in every 50th block, 8 times over 400 blocks. All other blocks carry
		// cleared, empty queues.
		if (block % 50 == 0)
			for (ParamID id = 0; id < kNumPlugParams; ++id)
			{
				ParamValue value = 0.;
				for (int32 offset = 0; offset < kFrames; ++offset)
					ASSERT_TRUE (dense.addPoint (id, offset, value = uniform (random)));
				ASSERT_TRUE (sparse.addPoint (id, kFrames - 1, value));
			}
		fillNoise (a, kFrames, random);
		// Both instances get identical input.
		std::copy_n (a.input (0), kFrames, b.input (0));
		std::copy_n (a.input (1), kFrames, b.input (1));
		ASSERT_EQ (everyOffset->processor ()->process (a.prepare (kFrames, &dense)), kResultOk);
		ASSERT_EQ (lastOnly->processor ()->process (b.prepare (kFrames, &sparse)), kResultOk);
		ASSERT_TRUE (outputIsFinite (a, kFrames));
		for (int32 ch = 0; ch < 2; ++ch)
			ASSERT_TRUE (std::equal (a.output (ch), a.output (ch) + kFrames, b.output (ch)))
			    << "block " << block;
	}
}

TEST_F (Torture, StateRestoredIntoAPlayingInstanceActsAsAutomationWould)
{
	// "source" is set up by automation; its saved state is restored into
	// "restored" while that plays. "steady" plays the same input and never
	// stops: it gets the same values as automation at the same block.
	constexpr int32 kFrames = 480;
	auto source = makeInstance (*module, &host, 48000., kFrames);
	auto restored = makeInstance (*module, &host, 48000., kFrames);
	auto steady = makeInstance (*module, &host, 48000., kFrames);
	ASSERT_TRUE (source && restored && steady);
	const std::pair<ParamID, ParamValue> settings[] = {{kMixId, 0.8},      {kLevelId, 0.6},
	                                                   {kPredelayId, 0.3}, {kRvbTimeId, 0.7},
	                                                   {kDiffusionId, 0.4}, {kLPCutId, 0.9}};
	ParameterChanges automation;
	for (const auto& [id, value] : settings)
		automation.addPoint (id, 0, value);
	ASSERT_EQ (source->activate (), kResultOk);
	StereoProcessBuffers<double> sourceBuffers (kFrames);
	// All six settings reach source in a zero-frame block, so its state holds them without any
	// audio being processed.
	ASSERT_EQ (source->processor ()->process (sourceBuffers.prepare (0, &automation)), kResultOk);

	ASSERT_EQ (restored->activate (), kResultOk);
	ASSERT_EQ (steady->activate (), kResultOk);
	StereoProcessBuffers<double> a (kFrames), b (kFrames);
	std::vector<double> restoredOutput, steadyOutput;
	std::mt19937 random (5);
	for (int block = 0; block < 200; ++block)
	{
		ParameterChanges* steadyChanges = nullptr;
		// At block 60 the state moves into restored while it keeps playing, and steady gets the
		// same values as automation in that very block. Before that, both have processed the same
		// 60 blocks of input.
		if (block == 60)
		{
			auto stream = owned (new MemoryStream);
			ASSERT_EQ (source->component ()->getState (stream), kResultOk);
			stream->seek (0, IBStream::kIBSeekSet, nullptr);
			ASSERT_EQ (restored->component ()->setState (stream), kResultOk);
			steadyChanges = &automation;
		}
		fillNoise (a, kFrames, random);
		std::copy_n (a.input (0), kFrames, b.input (0));
		std::copy_n (a.input (1), kFrames, b.input (1));
		ASSERT_EQ (restored->processor ()->process (a.prepare (kFrames)), kResultOk);
		ASSERT_EQ (steady->processor ()->process (b.prepare (kFrames, steadyChanges)), kResultOk);
		appendOutput (a, kFrames, restoredOutput);
		appendOutput (b, kFrames, steadyOutput);
	}
	// All 200 blocks must match exactly, so restoring state mid-play must take effect at the same
	// block as automation does. Restored's state must also come out byte-equal to the source's.
	EXPECT_EQ (restoredOutput, steadyOutput);
	EXPECT_EQ (stateOf (*restored->component ()), stateOf (*source->component ()));
}

TEST_F (Torture, TwoInstancesInTwoThreadsShareNothing)
{
	constexpr int32 kFrames = 256;
	constexpr int kBlocks = 400;
	// Each call owns its buffers, change list and generator. Mix steps by 0.01 every 40 blocks,
	// from 0.3 up to 0.39.
	auto render = [&] (PluginInstance& instance, unsigned seed) {
		StereoProcessBuffers<float> buffers (kFrames);
		ParameterChanges changes;
		std::mt19937 random (seed);
		std::vector<float> output;
		for (int block = 0; block < kBlocks; ++block)
		{
			changes.clear ();
			if (block % 40 == 0)
				changes.addPoint (kMixId, 0, 0.3 + 0.01 * (block / 40));
			fillNoise (buffers, kFrames, random);
			instance.processor ()->process (buffers.prepare (kFrames, &changes));
			appendOutput (buffers, kFrames, output);
		}
		return output;
	};
	// Three instances: one renders alone first as the reference, then two render at the same time,
	// one of them on a second thread.
	std::unique_ptr<PluginInstance> instances[3];
	for (auto& instance : instances)
	{
		instance = makeInstance (*module, &host, 48000., kFrames, kSample32);
		ASSERT_TRUE (instance);
		ASSERT_EQ (instance->activate (), kResultOk);
	}
	// Every render uses seed 1, so all three get the same input and the same changes.
	const std::vector<float> alone = render (*instances[2], 1);
	std::vector<float> first, second;
	std::thread other ([&] { second = render (*instances[1], 1); });
	first = render (*instances[0], 1);
	other.join ();
	// Exact float equality: any state shared between instances, or any race, would show up as a
	// difference.
	EXPECT_TRUE (first == alone);
	EXPECT_TRUE (second == alone);
}

size_t openFileDescriptors ()
{
	// Counts the entries of /proc/self/fd, returning 0 if it cannot be opened. The "." and ".."
	// entries and opendir's own descriptor are included, a constant that cancels when two counts
	// are compared.
	size_t count = 0;
	if (DIR* folder = opendir ("/proc/self/fd"))
	{
		while (readdir (folder))
			++count;
		closedir (folder);
	}
	return count;
}

/** Mappings of files (the module, the libraries it loads); anonymous memory,
    which allocators map and unmap as they like, is left to LeakSanitizer. */
size_t mappedFiles ()
{
	std::ifstream maps ("/proc/self/maps");
	size_t count = 0;
	// Each maps line holds address range, permissions, offset, device, inode, then path. A nonzero
	// inode marks a mapping backed by a file.
	for (std::string line; std::getline (maps, line);)
	{
		std::istringstream fields (line);
		std::string range, permissions, offset, device, inode;
		fields >> range >> permissions >> offset >> device >> inode;
		// The comparison adds 1 for each file mapping and 0 otherwise.
		count += inode != "0";
	}
	return count;
}

TEST (TortureModule, LoadedAndUnloadedAHundredTimes)
{
	// The first round loads what stays loaded for good (the graphics
	// libraries); from then on nothing may grow.
	HostApplication host;
	// Both baselines are taken after round 0 and compared once all 100 rounds are done.
	size_t descriptors = 0, files = 0;
	for (int round = 0; round < 100; ++round)
	{
		{
			// The inner scope destroys the instance, then the module, before the NOLOAD probe
			// below.
			auto module = loadBundle ();
			ASSERT_TRUE (module);
			auto instance = makeInstance (*module, &host, 44100., 64);
			ASSERT_TRUE (instance);
			ASSERT_EQ (instance->activate (), kResultOk);
			StereoProcessBuffers<float> buffers (64);
			ASSERT_EQ (instance->processor ()->process (buffers.prepare (64)), kResultOk);
		}
		// With RTLD_NOLOAD, dlopen returns a handle only if the library is still loaded, so null
		// means it was unloaded.
		EXPECT_EQ (dlopen (PluginModule::moduleFileOf (VELUNE_BUNDLE_DIR).c_str (), RTLD_NOW | RTLD_NOLOAD),
		           nullptr)
		    << "the module stays loaded";
		if (round == 0)
		{
			descriptors = openFileDescriptors ();
			files = mappedFiles ();
		}
	}
	EXPECT_EQ (openFileDescriptors (), descriptors);
	EXPECT_EQ (mappedFiles (), files);
}

} // namespace
} // namespace testing
} // namespace velune
