// The module's CLAP entry, `clap_entry`: init and deinit share the VST 3 module entry's
// counting rule (the first init runs the module's initialisers, a deinit without an init
// answers nothing), and the factories. Nothing is thrown across it.
#include "clapabi.h"
#include "clapfactory.h"
#include "modulelocation.h"
#include "presetdiscovery.h"

#include "public.sdk/source/main/moduleinit.h"
#include "vstgui/lib/vstguiinit.h"

#include <cstring>

#if defined(_WIN32)
#define VELUNE_CLAP_EXPORT  // exports.def names it
#else
#define VELUNE_CLAP_EXPORT __attribute__ ((visibility ("default")))
#endif

namespace velune {
namespace clapadapter {
namespace {

// On the first init: the editor toolkit's platform layer and the resource folder beside the
// module (modulelocation.h). Without a folder the editor does not open; the rest works.
Steinberg::ModuleInitializer editorGlue ([] () {
	try
	{
		VSTGUI::init (moduleHandle ());
		VSTGUI::setResourceFolder (resourceFolderForModule (modulePath ()));
	}
	catch (...)
	{
		VSTGUI::setResourceFolder ({});
	}
});

bool init (const char*)
{
	try
	{
		return Steinberg::enterModule (moduleHandle ());
	}
	catch (...)
	{
		return false;
	}
}

void deinit ()
{
	try
	{
		Steinberg::exitModule ();
	}
	catch (...)
	{
	}
}

const void* getFactory (const char* id)
{
	if (!id)
		return nullptr;
	if (std::strcmp (id, clap::kPluginFactoryId) == 0)
		return &pluginFactory ();
	if (std::strcmp (id, clap::kPresetDiscoveryFactoryId) == 0 ||
	    std::strcmp (id, clap::kPresetDiscoveryFactoryIdDraft) == 0)
		return &presetDiscoveryFactory ();
	return nullptr;
}

} // namespace
} // namespace clapadapter
} // namespace velune

extern "C" VELUNE_CLAP_EXPORT const clap::PluginEntry clap_entry {
    clap::kVersion, velune::clapadapter::init, velune::clapadapter::deinit,
    velune::clapadapter::getFactory};
