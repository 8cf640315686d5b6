// The module's LV2 entry: the descriptor of the plug-in and its state interface.
// Nothing is thrown across it.
#include "lv2uris.h"
#include "veluneplugin.h"

#include <cstring>

namespace velune {
namespace lv2 {
namespace {

VelunePlugin* plugin (LV2_Handle instance)
{
	return static_cast<VelunePlugin*> (instance);
}

LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char*,
                        const LV2_Feature* const* features)
{
	try
	{
		return VelunePlugin::create (sampleRate, features).release ();
	}
	catch (...)
	{
		return nullptr;
	}
}

void connectPort (LV2_Handle instance, uint32_t port, void* data)
{
	plugin (instance)->connectPort (port, data);
}

void activate (LV2_Handle instance)
{
	plugin (instance)->activate ();
}

void run (LV2_Handle instance, uint32_t frames)
{
	plugin (instance)->run (frames);
}

void deactivate (LV2_Handle instance)
{
	plugin (instance)->deactivate ();
}

void cleanup (LV2_Handle instance)
{
	delete plugin (instance);
}

LV2_State_Status save (LV2_Handle instance, LV2_State_Store_Function store,
                       LV2_State_Handle handle, uint32_t, const LV2_Feature* const* features)
{
	try
	{
		return plugin (instance)->save (store, handle, features);
	}
	catch (...)
	{
		return LV2_STATE_ERR_UNKNOWN;
	}
}

LV2_State_Status restore (LV2_Handle instance, LV2_State_Retrieve_Function retrieve,
                          LV2_State_Handle handle, uint32_t, const LV2_Feature* const* features)
{
	try
	{
		return plugin (instance)->restore (retrieve, handle, features);
	}
	catch (...)
	{
		return LV2_STATE_ERR_UNKNOWN;
	}
}

const void* extensionData (const char* uri)
{
	static const LV2_State_Interface stateInterface {save, restore};
	return std::strcmp (uri, LV2_STATE__interface) == 0 ? &stateInterface : nullptr;
}

const LV2_Descriptor kDescriptor {kPluginUri, instantiate, connectPort, activate,
                                  run,        deactivate,  cleanup,     extensionData};

} // namespace
} // namespace lv2
} // namespace velune

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
	return index == 0 ? &velune::lv2::kDescriptor : nullptr;
}
