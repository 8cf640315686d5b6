#include "presetdiscovery.h"

#include "clapdescriptor.h"

#include "plugvendor.h"
#include "presetlibrary.h"
#include "vstgui/lib/vstguiinit.h"

#include <cstring>
#include <new>
#include <string>

namespace velune {
namespace clapadapter {
namespace {

const clap::PresetDiscoveryProviderDescriptor kProviderDescriptor {
    clap::kVersion, "example.olvana-soft.velune.factory-presets", "Olvana Velune factory presets",
    Steinberg::Vst::kPlugVendor};

/** One provider for one indexer. */
struct Provider
{
	clap::PresetDiscoveryProvider object;
	const clap::PresetDiscoveryIndexer* indexer;
	std::string folder;  // UTF-8
};

Provider& providerOf (const clap::PresetDiscoveryProvider* provider)
{
	return *static_cast<Provider*> (provider->providerData);
}

bool declare (const clap::PresetDiscoveryProvider* object) noexcept
{
	const Provider& provider = providerOf (object);
	const clap::PresetDiscoveryIndexer* indexer = provider.indexer;
	const clap::PresetDiscoveryFiletype filetype {"VST 3 preset", "A preset of Olvana Velune",
	                                              "vstpreset"};
	if (!indexer->declareFiletype || !indexer->declareFiletype (indexer, &filetype))
		return false;
	if (provider.folder.empty ())
		return true;
	const clap::PresetDiscoveryLocation location {clap::kPresetIsFactoryContent, "Factory presets",
	                                              clap::kPresetLocationFile, provider.folder.c_str ()};
	return indexer->declareLocation && indexer->declareLocation (indexer, &location);
}

bool describe (const clap::PresetDiscoveryProvider*, uint32_t kind, const char* location,
               const clap::PresetDiscoveryMetadataReceiver* receiver) noexcept
{
	try
	{
		if (!receiver || kind != clap::kPresetLocationFile || !location)
			return false;
		const std::filesystem::path file = std::filesystem::u8path (location);
		presets::PresetValues values {};
		std::string error;
		if (!presets::readPreset (file, values, error))
		{
			if (receiver->onError)
				receiver->onError (receiver, 0, error.c_str ());
			return false;
		}
		const std::string name = file.stem ().u8string ();
		if (!receiver->beginPreset || !receiver->beginPreset (receiver, name.c_str (), nullptr))
			return true;
		const clap::UniversalPluginId plugin {"clap", kPluginId};
		if (receiver->addPluginId)
			receiver->addPluginId (receiver, &plugin);
		if (receiver->setFlags)
			receiver->setFlags (receiver, clap::kPresetIsFactoryContent);
		if (receiver->addCreator)
			receiver->addCreator (receiver, Steinberg::Vst::kPlugVendor);
		return true;
	}
	catch (...)
	{
		return false;
	}
}

const clap::PresetDiscoveryProvider* create (const clap::PresetDiscoveryIndexer* indexer,
                                             const char* id) noexcept
{
	try
	{
		if (!indexer || !id || std::strcmp (id, kProviderDescriptor.id) != 0)
			return nullptr;
		auto* provider = new Provider {{&kProviderDescriptor, nullptr, declare,
		                                [] (const clap::PresetDiscoveryProvider* object) {
			                                delete &providerOf (object);
		                                },
		                                describe,
		                                [] (const clap::PresetDiscoveryProvider*, const char*) -> const void* {
			                                return nullptr;
		                                }},
		                               indexer,
		                               factoryPresetFolder ().u8string ()};
		provider->object.providerData = provider;
		return &provider->object;
	}
	catch (...)
	{
		return nullptr;
	}
}

} // namespace

std::filesystem::path factoryPresetFolder ()
{
	const std::filesystem::path& resources = VSTGUI::getResourceFolder ();
	return resources.empty () ? resources : resources / "presets";
}

const clap::PresetDiscoveryFactory& presetDiscoveryFactory ()
{
	static const clap::PresetDiscoveryFactory kFactory {
	    [] (const clap::PresetDiscoveryFactory*) { return 1u; },
	    [] (const clap::PresetDiscoveryFactory*, uint32_t index) {
		    return index == 0 ? &kProviderDescriptor : nullptr;
	    },
	    [] (const clap::PresetDiscoveryFactory*, const clap::PresetDiscoveryIndexer* indexer,
	        const char* id) { return create (indexer, id); }};
	return kFactory;
}

} // namespace clapadapter
} // namespace velune
