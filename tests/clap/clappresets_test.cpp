// The factory presets for CLAP hosts: the preset-discovery factory lists the VST 3 preset
// files beside the module, and the preset-load extension loads one as the editor does
// (every parameter but Bypass).
#include "clapfixture.h"

#include "plugparams.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace velune {
namespace testing {
namespace {

namespace fs = std::filesystem;
using namespace Steinberg::Vst;

/** An indexer and metadata receiver that record what the provider tells them. */
struct Indexer
{
	Indexer ()
	{
		indexer = {clap::kVersion, "Velune test host", "Olvana Soft", "", "1.0", this,
		           [] (const clap::PresetDiscoveryIndexer* self, const clap::PresetDiscoveryFiletype* type) {
			           of (self).extensions.push_back (type->fileExtension ? type->fileExtension : "");
			           return true;
		           },
		           [] (const clap::PresetDiscoveryIndexer* self, const clap::PresetDiscoveryLocation* location) {
			           of (self).locations.push_back ({location->flags, location->kind,
			                                           location->location ? location->location : ""});
			           return true;
		           },
		           [] (const clap::PresetDiscoveryIndexer*, const clap::PresetDiscoverySoundpack*) { return false; },
		           [] (const clap::PresetDiscoveryIndexer*, const char*) -> const void* { return nullptr; }};
		receiver = {this,
		            [] (const clap::PresetDiscoveryMetadataReceiver* self, int32_t, const char* message) {
			            receiverOf (self).errors.push_back (message ? message : "");
		            },
		            [] (const clap::PresetDiscoveryMetadataReceiver* self, const char* name, const char* loadKey) {
			            receiverOf (self).presets.push_back ({name, loadKey ? loadKey : "(none)", {}, 0});
			            return true;
		            },
		            [] (const clap::PresetDiscoveryMetadataReceiver* self, const clap::UniversalPluginId* id) {
			            receiverOf (self).presets.back ().plugins.push_back (std::string (id->abi) + ":" + id->id);
		            },
		            [] (const clap::PresetDiscoveryMetadataReceiver*, const char*) {},
		            [] (const clap::PresetDiscoveryMetadataReceiver* self, uint32_t flags) {
			            receiverOf (self).presets.back ().flags = flags;
		            },
		            [] (const clap::PresetDiscoveryMetadataReceiver*, const char*) {},
		            [] (const clap::PresetDiscoveryMetadataReceiver*, const char*) {},
		            [] (const clap::PresetDiscoveryMetadataReceiver*, clap::Timestamp, clap::Timestamp) {},
		            [] (const clap::PresetDiscoveryMetadataReceiver*, const char*) {},
		            [] (const clap::PresetDiscoveryMetadataReceiver*, const char*, const char*) {}};
	}
	static Indexer& of (const clap::PresetDiscoveryIndexer* indexer)
	{
		return *static_cast<Indexer*> (indexer->indexerData);
	}
	static Indexer& receiverOf (const clap::PresetDiscoveryMetadataReceiver* receiver)
	{
		return *static_cast<Indexer*> (receiver->receiverData);
	}

	struct Location
	{
		uint32_t flags;
		uint32_t kind;
		std::string path;
	};
	struct Preset
	{
		std::string name;
		std::string loadKey;
		std::vector<std::string> plugins;
		uint32_t flags;
	};
	clap::PresetDiscoveryIndexer indexer;
	clap::PresetDiscoveryMetadataReceiver receiver;
	std::vector<std::string> extensions;
	std::vector<Location> locations;
	std::vector<Preset> presets;
	std::vector<std::string> errors;
};

/** The factory presets beside the module, by name. */
std::map<std::string, fs::path> factoryPresets ()
{
	std::map<std::string, fs::path> presets;
	for (const auto& entry : fs::directory_iterator (clapFile ().parent_path () / "Resources" / "presets"))
		presets[entry.path ().stem ().u8string ()] = entry.path ();
	return presets;
}

using ClapPresets = ClapModuleTest;

TEST_F (ClapPresets, TheDiscoveryListsTheFactoryPresetsBesideTheModule)
{
	const auto* factory = module->factoryOf<clap::PresetDiscoveryFactory> (clap::kPresetDiscoveryFactoryId);
	ASSERT_NE (factory, nullptr);
	const clap::PresetDiscoveryProviderDescriptor* descriptor = factory->getDescriptor (factory, 0);
	ASSERT_NE (descriptor, nullptr);
	EXPECT_EQ (factory->getDescriptor (factory, 1), nullptr);
	Indexer indexer;
	EXPECT_EQ (factory->create (factory, &indexer.indexer, "no.such-provider"), nullptr);
	const clap::PresetDiscoveryProvider* provider = factory->create (factory, &indexer.indexer, descriptor->id);
	ASSERT_NE (provider, nullptr);
	ASSERT_TRUE (provider->init (provider));
	EXPECT_EQ (indexer.extensions, std::vector<std::string> {"vstpreset"});
	ASSERT_EQ (indexer.locations.size (), 1u);
	EXPECT_EQ (indexer.locations[0].kind, clap::kPresetLocationFile);
	EXPECT_EQ (indexer.locations[0].flags, clap::kPresetIsFactoryContent);
	EXPECT_TRUE (fs::equivalent (fs::u8path (indexer.locations[0].path),
	                             clapFile ().parent_path () / "Resources" / "presets"));

	const auto presets = factoryPresets ();
	ASSERT_EQ (presets.size (), 8u);
	for (const auto& [name, path] : presets)
		EXPECT_TRUE (provider->getMetadata (provider, clap::kPresetLocationFile, path.u8string ().c_str (),
		                                    &indexer.receiver));
	ASSERT_EQ (indexer.presets.size (), presets.size ());
	std::set<std::string> names;
	for (const Indexer::Preset& preset : indexer.presets)
	{
		names.insert (preset.name);
		EXPECT_EQ (preset.loadKey, "(none)") << "one preset a file";
		EXPECT_EQ (preset.plugins, std::vector<std::string> {std::string ("clap:") + module->pluginId ()});
		EXPECT_EQ (preset.flags, clap::kPresetIsFactoryContent);
	}
	EXPECT_EQ (names.count ("Vocal Swell"), 1u);

	// a file that is no preset of this plug-in
	const fs::path bad = fs::temp_directory_path () / "velune-clap-not-a-preset.vstpreset";
	std::ofstream (bad) << "not a preset";
	EXPECT_FALSE (provider->getMetadata (provider, clap::kPresetLocationFile, bad.u8string ().c_str (),
	                                     &indexer.receiver));
	fs::remove (bad);
	EXPECT_EQ (indexer.errors.size (), 1u);
	EXPECT_EQ (indexer.presets.size (), presets.size ());
	provider->destroy (provider);
}

TEST_F (ClapPresets, LoadingAPresetSetsItsValuesButNotBypass)
{
	ClapTestHost host;
	ClapInstance instance (*module, host);
	ASSERT_TRUE (instance.isReady ());
	const auto* presetLoad = instance.extension<clap::PluginPresetLoad> (clap::kExtPresetLoad);
	ASSERT_NE (presetLoad, nullptr);
	EXPECT_EQ (instance.extension<clap::PluginPresetLoad> (clap::kExtPresetLoadDraft), presetLoad);

	InputEventList in;
	OutputEventList out;
	in.addValue (0, kBypassId, 1.0);
	instance.flush (in, out);
	for (bool active : {false, true})
	{
		SCOPED_TRACE (active ? "active" : "stopped");
		host.rescans.clear ();
		if (active)
			ASSERT_TRUE (instance.activate (48000.0, 64));
		const std::string name = active ? "Dark Swell" : "Long Pad Bloom";
		const std::string path = factoryPresets ().at (name).u8string ();
		ASSERT_TRUE (presetLoad->fromLocation (instance.plugin (), clap::kPresetLocationFile, path.c_str (), nullptr));
		EXPECT_EQ (host.presetsLoaded.back (), path);
		EXPECT_EQ (host.rescans, std::vector<uint32_t> {clap::kParamRescanValues});
		EXPECT_EQ (instance.valueText (kLPCutId, instance.value (kLPCutId)), active ? "1200 Hz" : "4500 Hz");
		EXPECT_EQ (instance.valueText (kMixId, instance.value (kMixId)), active ? "50 %" : "60 %");
		EXPECT_EQ (instance.value (kBypassId), 1.0) << "Bypass stays as it was";
		if (active)
		{
			ClapBuffers<float> buffers (64);
			ASSERT_TRUE (instance.startProcessing ());
			ASSERT_EQ (instance.process (buffers, 64, in, out), clap::kProcessContinue);
		}
		const std::string saved = instance.saveState ();
		ClapTestHost otherHost;
		ClapInstance other (*module, otherHost);
		ASSERT_TRUE (other.loadState (saved));
		EXPECT_EQ (other.value (kLPCutId), instance.value (kLPCutId)) << "in the processor too";
	}
	EXPECT_FALSE (presetLoad->fromLocation (instance.plugin (), clap::kPresetLocationFile, "/no/such/file.vstpreset", nullptr));
	EXPECT_FALSE (presetLoad->fromLocation (instance.plugin (), clap::kPresetLocationPlugin, nullptr, "Dark Swell"));
	EXPECT_EQ (host.presetErrors.size (), 2u);
	EXPECT_TRUE (host.threadViolations ().empty ());
}

} // namespace
} // namespace testing
} // namespace velune
