/*
 * Loads a bundle module with dlopen, gives URIs small integer ids through an LV2 urid:map feature,
 * and wraps one LV2 plug-in instance whose state is saved to and restored from a StateStore map.
 * The PluginInstance constructor connects every control port to its own controls array right after
 * instantiate, so a test writes values into controls and then calls run. Only control ports are
 * connected there, so connectAudio has to come before run. The destructor deactivates an instance
 * still marked active before it calls cleanup.
 */
#include "lv2testhost.h"

#include <cstring>
#include <dlfcn.h>

namespace velune {
namespace testing {

Lv2Library::Lv2Library (const std::string& path)
{
	// RTLD_NOW resolves every symbol at load time, so an unresolved one fails here and its dlerror
	// text is kept for loadError. RTLD_LOCAL keeps the module's symbols out of the global scope of
	// later loads.
	handle = dlopen (path.c_str (), RTLD_NOW | RTLD_LOCAL);
	if (!handle)
		error = dlerror ();
}

Lv2Library::~Lv2Library ()
{
	// A failed load leaves handle null, so there is nothing to close.
	if (handle)
		dlclose (handle);
}

void* Lv2Library::symbol (const char* name) const
{
	// Without a loaded module this returns null and never calls dlsym, because a null dlsym handle
	// has its own meaning on glibc.
	return handle ? dlsym (handle, name) : nullptr;
}

UridMap::UridMap ()
{
	// The map's handle is this object, so the static mapUri can cast it back to the table. The
	// object must stay at this address while a host holds mapFeature.
	lv2Map.handle = this;
	lv2Map.map = mapUri;
	feature.URI = LV2_URID__map;
	feature.data = &lv2Map;
}

LV2_URID UridMap::map (const std::string& uri)
{
	// ids.size() is evaluated before the insertion, so a new URI gets the next id starting at 1,
	// and 0 stays unused as LV2's "no URID". emplace never overwrites, so a repeated URI keeps its
	// id. Example: "a" gives 1, "b" gives 2, and "a" again gives 1.
	auto [entry, added] = ids.emplace (uri, static_cast<LV2_URID> (ids.size () + 1));
	return entry->second;
}

LV2_URID UridMap::mapUri (LV2_URID_Map_Handle handle, const char* uri)
{
	return static_cast<UridMap*> (handle)->map (uri);
}

PluginInstance::PluginInstance (const LV2_Descriptor& descriptor, double sampleRate,
                                 const LV2_Feature* const* features)
: descriptor (descriptor)
{
	handle = descriptor.instantiate (&descriptor, sampleRate, "/nowhere/", features);
	// The defaults are copied in before connect_port, so the plug-in reads them from its first
	// run. Control ports are taken to be indices 0 to kNumControlPorts - 1, which map one to one
	// onto controls.
	const lv2::ControlPortValues defaults = lv2::defaultPortValues ();
	std::memcpy (controls, defaults.values, sizeof (controls));
	// When instantiate fails, nothing is connected; isValid reports it, and the destructor skips
	// cleanup.
	if (handle)
		for (uint32_t port = 0; port < lv2::kNumControlPorts; ++port)
			descriptor.connect_port (handle, port, &controls[port]);
}

PluginInstance::~PluginInstance ()
{
	if (!handle)
		return;
	if (active)
		deactivate ();
	descriptor.cleanup (handle);
}

void PluginInstance::connectAudio (const float* inLeft, const float* inRight, float* outLeft,
                                   float* outRight)
{
	// connect_port takes a non-const pointer for every port kind, so the input buffers are cast.
	descriptor.connect_port (handle, lv2::kAudioInPorts[0], const_cast<float*> (inLeft));
	descriptor.connect_port (handle, lv2::kAudioInPorts[1], const_cast<float*> (inRight));
	descriptor.connect_port (handle, lv2::kAudioOutPorts[0], outLeft);
	descriptor.connect_port (handle, lv2::kAudioOutPorts[1], outRight);
}

void PluginInstance::activate ()
{
	descriptor.activate (handle);
	// active records whether deactivate is still owed, so the destructor can balance an activate
	// the test left open.
	active = true;
}

void PluginInstance::run (uint32_t frames)
{
	descriptor.run (handle, frames);
}

void PluginInstance::deactivate ()
{
	descriptor.deactivate (handle);
	active = false;
}

const LV2_State_Interface* PluginInstance::state () const
{
	return static_cast<const LV2_State_Interface*> (descriptor.extension_data (LV2_STATE__interface));
}

LV2_State_Status PluginInstance::save (StateStore& store, const LV2_Feature* const* features)
{
	// Each property's bytes are copied into the store under its key, and a repeated key overwrites
	// the earlier value. The flags the plug-in passes are ignored.
	auto storeValue = [] (LV2_State_Handle target, uint32_t key, const void* value, size_t size,
	                      uint32_t type, uint32_t) -> LV2_State_Status {
		auto* bytes = static_cast<const uint8_t*> (value);
		static_cast<StateStore*> (target)->values[key] = {type, {bytes, bytes + size}};
		return LV2_STATE_SUCCESS;
	};
	// The store is cleared first, so it holds only the keys of this save.
	store.values.clear ();
	return state ()->save (handle, storeValue, &store, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE,
	                       features);
}

LV2_State_Status PluginInstance::restore (const StateStore& store, const LV2_Feature* const* features)
{
	auto retrieveValue = [] (LV2_State_Handle source, uint32_t key, size_t* size, uint32_t* type,
	                         uint32_t* flags) -> const void* {
		const auto& values = static_cast<const StateStore*> (source)->values;
		auto entry = values.find (key);
		if (entry == values.end ())
			return nullptr;
		*size = entry->second.bytes.size ();
		*type = entry->second.type;
		*flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
		return entry->second.bytes.data ();
	};
	// The LV2 handle is non-const, but retrieveValue only reads through it.
	return state ()->restore (handle, retrieveValue, const_cast<StateStore*> (&store),
	                          LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features);
}

} // namespace testing
} // namespace velune
