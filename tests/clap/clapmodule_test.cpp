// The built module as a CLAP host scans it: its entry, its factories, the descriptor of its
// one plug-in, and what each instance offers: audio ports, latency, tail.
#include "clapfixture.h"

#include "plugparams.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#if !defined(_WIN32)
#include "elfsymbols.h"
#endif

namespace velune {
namespace testing {
namespace {

using ClapScan = ClapModuleTest;

TEST_F (ClapScan, TheModuleLiesInItsFolderWithItsResources)
{
	const std::filesystem::path folder = clapFile ().parent_path ();
	EXPECT_EQ (folder.filename (), "Olvana_Velune");
	EXPECT_EQ (clapFile ().filename (), "Olvana_Velune.clap");
	EXPECT_TRUE (std::filesystem::is_regular_file (folder / "Resources" / "plug.uidesc"));
	EXPECT_TRUE (std::filesystem::is_regular_file (folder / "Resources" / "presets" / "Vocal Swell.vstpreset"));
#if !defined(_WIN32)
	std::set<std::string> exported;
	for (const ElfSymbol& symbol : readElfSymbols (clapFile ().string ()))
		if (symbol.defined && symbol.global)
			exported.insert (symbol.name);
	EXPECT_EQ (exported, std::set<std::string> {"clap_entry"}) << "the entry and nothing else";
#endif
}

TEST_F (ClapScan, TheEntryCountsItsCallsAndGivesTheFactories)
{
	const clap::PluginEntry& entry = module->entry ();
	EXPECT_EQ (entry.clapVersion.major, 1u);
	// a second init and its deinit, as a host that loads the module twice in one process
	EXPECT_TRUE (entry.init (clapFile ().u8string ().c_str ()));
	entry.deinit ();
	EXPECT_EQ (entry.getFactory ("no.such-factory"), nullptr);
	EXPECT_EQ (entry.getFactory (nullptr), nullptr);
	const auto* presets = module->factoryOf<clap::PresetDiscoveryFactory> (clap::kPresetDiscoveryFactoryId);
	ASSERT_NE (presets, nullptr);
	EXPECT_EQ (presets->count (presets), 1u);
	EXPECT_EQ (module->factoryOf<clap::PresetDiscoveryFactory> (clap::kPresetDiscoveryFactoryIdDraft), presets);
}

TEST_F (ClapScan, TheFactoryHasOnePluginDescribedAsAStereoReverbEffect)
{
	const clap::PluginFactory& factory = module->factory ();
	ASSERT_EQ (factory.getPluginCount (&factory), 1u);
	EXPECT_EQ (factory.getPluginDescriptor (&factory, 1), nullptr);
	const clap::PluginDescriptor* descriptor = factory.getPluginDescriptor (&factory, 0);
	ASSERT_NE (descriptor, nullptr);
	EXPECT_TRUE (clap::isCompatible (descriptor->clapVersion));
	EXPECT_STREQ (descriptor->id, "example.olvana-soft.velune");
	EXPECT_STREQ (descriptor->name, "Olvana Velune");
	EXPECT_STREQ (descriptor->vendor, "Olvana Soft");
	EXPECT_STREQ (descriptor->version, VELUNE_VERSION);
	ASSERT_NE (descriptor->description, nullptr);
	EXPECT_NE (std::string (descriptor->description).find ("reverse reverb"), std::string::npos);
	std::vector<std::string> features;
	for (const char* const* feature = descriptor->features; feature && *feature; ++feature)
		features.push_back (*feature);
	EXPECT_EQ (features, (std::vector<std::string> {"audio-effect", "reverb", "stereo"}));

	ClapTestHost host;
	EXPECT_EQ (factory.createPlugin (&factory, host.clapHost (), "example.olvana-soft.other"), nullptr);
	EXPECT_EQ (factory.createPlugin (&factory, nullptr, descriptor->id), nullptr);
	clap::Host oldHost = *host.clapHost ();
	oldHost.clapVersion = {0, 9, 0};
	EXPECT_EQ (factory.createPlugin (&factory, &oldHost, descriptor->id), nullptr);
}

TEST_F (ClapScan, AnInstanceHasOneStereoInputAndOutputNoLatencyAndTheProcessorsTail)
{
	ClapTestHost host;
	ClapInstance instance (*module, host);
	ASSERT_TRUE (instance.isReady ());
	EXPECT_EQ (instance.plugin ()->getExtension (instance.plugin (), "clap.no-such-extension"), nullptr);
	const auto* ports = instance.extension<clap::PluginAudioPorts> (clap::kExtAudioPorts);
	ASSERT_NE (ports, nullptr);
	for (bool isInput : {true, false})
	{
		SCOPED_TRACE (isInput ? "input" : "output");
		ASSERT_EQ (ports->count (instance.plugin (), isInput), 1u);
		clap::AudioPortInfo info {};
		ASSERT_TRUE (ports->get (instance.plugin (), 0, isInput, &info));
		EXPECT_EQ (info.id, 0u);
		EXPECT_EQ (info.channelCount, 2u);
		EXPECT_STREQ (info.portType, clap::kPortStereo);
		EXPECT_EQ (info.flags & clap::kAudioPortIsMain, clap::kAudioPortIsMain);
		EXPECT_EQ (info.flags & clap::kAudioPortSupports64Bits, clap::kAudioPortSupports64Bits);
		EXPECT_EQ (info.inPlacePair, 0u) << "the same buffers may serve both ports";
		EXPECT_GT (std::strlen (info.name), 0u);
		EXPECT_FALSE (ports->get (instance.plugin (), 1, isInput, &info));
	}

	ASSERT_TRUE (instance.activate (48000.0, 512));
	const auto* latency = instance.extension<clap::PluginLatency> (clap::kExtLatency);
	ASSERT_NE (latency, nullptr);
	EXPECT_EQ (latency->get (instance.plugin ()), 0u);
	const auto* tail = instance.extension<clap::PluginTail> (clap::kExtTail);
	ASSERT_NE (tail, nullptr);
	Vst3Plugin vst3;
	Steinberg::Vst::ProcessSetup setup {Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32, 512, 48000.0};
	ASSERT_EQ (vst3->setupStereo (setup), Steinberg::kResultOk);
	ASSERT_EQ (vst3->activate (), Steinberg::kResultOk);
	EXPECT_EQ (tail->get (instance.plugin ()), vst3->processor ()->getTailSamples ());
	EXPECT_GT (tail->get (instance.plugin ()), 40000u) << "the reverb time and half a second";
}

} // namespace
} // namespace testing
} // namespace velune
