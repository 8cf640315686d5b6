// The factory presets: the committed files are exactly what velune-presets writes from its
// table, and each file, read through the SDK's preset reader into the bundle's processor and
// controller as a host loads a preset, gives the values of the README's table (written out
// here on its own, not taken from the generator's) and renders finite sound with them.
#include "plugcids.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "plugparams.h"
#include "plugrebuildtiming.h"
#include "processbuffers.h"
#include "presetwriter.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "public.sdk/source/vst/vstpresetfile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;
using namespace Steinberg;
using namespace Steinberg::Vst;

/** A row of the README's table of factory presets, in the parameters' units. */
struct ReadmePreset
{
	const char* name;
	double level;      // dB
	double mix;        // %
	double predelay;   // ms
	double rvbTime;    // s
	double diffusion;  // %
	double lpCut;      // Hz
};

void PrintTo (const ReadmePreset& preset, std::ostream* out)
{
	*out << preset.name;
}

const ReadmePreset kReadmePresets[] = {
    {"Vocal Swell", 0., 35., 30., 0.9, 85., 7000.},
    {"Snare Pre-Echo", 0., 45., 5., 0.35, 60., 9000.},
    {"Long Pad Bloom", -2., 60., 120., 1.2, 100., 4500.},
    {"Guitar Lead-In", 0., 20., 40., 0.6, 90., 6000.},
    {"Dark Swell", 0., 50., 20., 0.8, 100., 1200.},
    {"Short Suck", 0., 40., 2., 0.25, 70., 8000.},
    {"Tight Rhythm", 0., 30., 1., 0.2, 40., 10000.},
    {"Wet Only", -3., 100., 15., 0.7, 100., 8000.},
};

std::map<std::string, std::string> presetFilesIn (const fs::path& folder)
{
	std::map<std::string, std::string> files;
	for (const auto& entry : fs::directory_iterator (folder))
		if (entry.path ().extension () == ".vstpreset")
		{
			std::ifstream file (entry.path (), std::ios::binary);
			files[entry.path ().filename ().string ()] = {std::istreambuf_iterator<char> (file), {}};
		}
	return files;
}

TEST (FactoryPresets, CommittedFilesAreWhatTheGeneratorWrites)
{
	const fs::path folder = fs::temp_directory_path () / ("velune-presets-" + std::to_string (getpid ()));
	fs::create_directories (folder);
	std::string error;
	const bool written = presets::writeFactoryPresets (VELUNE_BUNDLE_DIR, folder.string (), error);
	const auto generated = presetFilesIn (folder);
	fs::remove_all (folder);
	ASSERT_TRUE (written) << error;
	EXPECT_TRUE (generated == presetFilesIn (VELUNE_PRESET_DIR))
	    << "resource/presets differs from the table; run velune-presets resource/presets";
	std::set<std::string> expected;
	for (const ReadmePreset& preset : kReadmePresets)
		expected.insert (std::string (preset.name) + ".vstpreset");
	std::set<std::string> names;
	for (const auto& [name, bytes] : generated)
		names.insert (name);
	EXPECT_EQ (names, expected) << "the presets of the README, no more";
}

class PresetFileTest : public ::testing::TestWithParam<ReadmePreset>
{
protected:
	static constexpr double kRate = 48000.0;
	static constexpr int32 kBlock = 480;

	void SetUp () override
	{
		std::string error;
		module = hostkit::PluginModule::load (VELUNE_BUNDLE_DIR, error);
		ASSERT_TRUE (module) << error;
		instance = hostkit::PluginInstance::create (module->factory (), &host, error);
		ASSERT_TRUE (instance) << error;
		ProcessSetup setup {kOffline, kSample64, kBlock, kRate};
		ASSERT_EQ (instance->setupStereo (setup), kResultOk);
	}
	void TearDown () override
	{
		instance.reset ();
		module.reset ();
	}

	/** Output of an impulse of 0.5 on both inputs, `seconds` long, after the start-up rebuild. */
	std::vector<double> renderImpulse (double seconds)
	{
		EXPECT_EQ (instance->activate (), kResultOk);
		hostkit::StereoProcessBuffers<double> buffers (kBlock);
		const auto settle = static_cast<int64_t> (std::ceil (kRebuildSettledMs * 0.001 * kRate / kBlock));
		for (int64_t block = 0; block < settle; ++block)
			instance->processor ()->process (buffers.prepare (kBlock));
		std::vector<double> left;
		for (int64_t frame = 0; frame < static_cast<int64_t> (seconds * kRate); frame += kBlock)
		{
			buffers.input (0)[0] = buffers.input (1)[0] = frame == 0 ? 0.5 : 0.0;
			instance->processor ()->process (buffers.prepare (kBlock));
			for (int32 n = 0; n < kBlock; ++n)
			{
				EXPECT_TRUE (std::isfinite (buffers.output (0)[n]) && std::isfinite (buffers.output (1)[n]));
				left.push_back (buffers.output (0)[n]);
			}
		}
		instance->deactivate ();
		return left;
	}

	static double energy (const std::vector<double>& samples, double from, double to)
	{
		double sum = 1e-30;
		for (auto n = static_cast<size_t> (from * kRate); n < static_cast<size_t> (to * kRate); ++n)
			sum += samples[n] * samples[n];
		return sum;
	}

	HostApplication host;
	std::unique_ptr<hostkit::PluginModule> module;
	std::unique_ptr<hostkit::PluginInstance> instance;
};

TEST_P (PresetFileTest, LoadsThroughTheSdkReaderWithItsValuesAndSounds)
{
	const ReadmePreset& preset = GetParam ();
	const std::string path = std::string (VELUNE_PRESET_DIR) + "/" + preset.name + ".vstpreset";
	IPtr<IBStream> stream = owned (FileStream::open (path.c_str (), "rb"));
	ASSERT_TRUE (stream) << path;
	ASSERT_TRUE (PresetFile::loadPreset (stream, kPlugProcessorUID, instance->component (), instance->controller ()));

	// The file holds the processor's 124-byte state and the controller's empty chunk.
	PresetFile file (stream);
	ASSERT_TRUE (file.readChunkList ());
	ASSERT_TRUE (file.contains (kComponentState));
	EXPECT_EQ (file.getEntry (kComponentState)->size, 124);
	ASSERT_TRUE (file.contains (kControllerState));
	EXPECT_EQ (file.getEntry (kControllerState)->size, 0);

	IEditController& controller = *instance->controller ();
	const std::pair<ParamID, double> values[] = {
	    {kLevelId, preset.level},       {kMixId, preset.mix},
	    {kPredelayId, preset.predelay}, {kRvbTimeId, preset.rvbTime},
	    {kDiffusionId, preset.diffusion}, {kLPCutId, preset.lpCut},
	};
	for (const auto& [id, expected] : values)
	{
		const double plain = controller.normalizedParamToPlain (id, controller.getParamNormalized (id));
		EXPECT_NEAR (plain, expected, 1e-9 * (1. + std::fabs (plain))) << "parameter " << id;
	}
	EXPECT_EQ (controller.getParamNormalized (kBypassId), 0.0);

	// The processor sounds with the preset's values: the dry impulse at once, scaled by Mix
	// and Level, and a swell that ends abruptly after predelay plus reverb time.
	const double end = preset.predelay / 1000. + preset.rvbTime;
	const std::vector<double> left = renderImpulse (end + 0.5);
	const double dryGain = (1. - preset.mix / 100.) * std::pow (10., preset.level / 20.);
	EXPECT_NEAR (left[0], 0.5 * dryGain, 1e-9);
	EXPECT_GT (energy (left, end - 0.1, end), 1e-7) << "the swell";
	EXPECT_GT (energy (left, end - 0.1, end), 30. * energy (left, end + 0.15, end + 0.25)) << "its abrupt end";
}

INSTANTIATE_TEST_SUITE_P (Factory, PresetFileTest, ::testing::ValuesIn (kReadmePresets),
                          [] (const auto& info) {
	                          std::string name;
	                          for (char c : std::string (info.param.name))
		                          if (std::isalnum (static_cast<unsigned char> (c)))
			                          name += c;
	                          return name;
                          });

} // namespace
} // namespace testing
} // namespace velune
