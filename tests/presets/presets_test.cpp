// The factory presets: the committed files are exactly what velune-presets writes from its
// table, and each file, read through the SDK's preset reader into the bundle's processor and
// controller as a host loads a preset, gives the table's values and renders finite sound with
// them.
#include "factorypresets.h"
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

namespace velune {
namespace presets {

void PrintTo (const FactoryPreset& preset, std::ostream* out)
{
	*out << preset.name;
}

} // namespace presets

namespace testing {
namespace {

namespace fs = std::filesystem;
using namespace Steinberg;
using namespace Steinberg::Vst;
using presets::FactoryPreset;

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
	EXPECT_EQ (generated.size (), presets::factoryPresets ().size ());
	EXPECT_GE (generated.size (), 8u);
	EXPECT_TRUE (generated == presetFilesIn (VELUNE_PRESET_DIR))
	    << "resource/presets differs from the table; run velune-presets resource/presets";
}

/** The parameter with this title. */
ParamID idOf (IEditController& controller, const std::string& title)
{
	for (int32 index = 0; index < controller.getParameterCount (); ++index)
	{
		ParameterInfo info {};
		controller.getParameterInfo (index, info);
		std::string ascii;
		for (const TChar* c = info.title; *c; ++c)
			ascii += static_cast<char> (*c);
		if (ascii == title)
			return info.id;
	}
	ADD_FAILURE () << "no parameter " << title;
	return kNoParamId;
}

double plainValue (const FactoryPreset& preset, const std::string& title)
{
	for (const auto& value : preset.values)
		if (value.title == title)
			return std::stod (value.text);
	ADD_FAILURE () << preset.name << " sets no " << title;
	return 0.0;
}

class PresetFileTest : public ::testing::TestWithParam<FactoryPreset>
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
	const FactoryPreset& preset = GetParam ();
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
	for (const auto& value : preset.values)
	{
		const ParamID id = idOf (controller, value.title);
		const double plain = controller.normalizedParamToPlain (id, controller.getParamNormalized (id));
		EXPECT_NEAR (plain, std::stod (value.text), 1e-9 * (1. + std::fabs (plain))) << value.title;
	}
	EXPECT_EQ (controller.getParamNormalized (kBypassId), 0.0);

	// The processor sounds with the preset's values: the dry impulse at once, scaled by Mix
	// and Level, and a swell that ends abruptly after predelay plus reverb time.
	const double end = plainValue (preset, "Predelay") / 1000. + plainValue (preset, "Rvb Time");
	const std::vector<double> left = renderImpulse (end + 0.5);
	const double dryGain = (1. - plainValue (preset, "Mix") / 100.) * std::pow (10., plainValue (preset, "Level") / 20.);
	EXPECT_NEAR (left[0], 0.5 * dryGain, 1e-9);
	EXPECT_GT (energy (left, end - 0.1, end), 1e-7) << "the swell";
	EXPECT_GT (energy (left, end - 0.1, end), 30. * energy (left, end + 0.15, end + 0.25)) << "its abrupt end";
}

INSTANTIATE_TEST_SUITE_P (Factory, PresetFileTest, ::testing::ValuesIn (presets::factoryPresets ()),
                          [] (const auto& info) {
	                          std::string name;
	                          for (char c : info.param.name)
		                          if (std::isalnum (static_cast<unsigned char> (c)))
			                          name += c;
	                          return name;
                          });

} // namespace
} // namespace testing
} // namespace velune
