// A small LV2 host for the tests: the bundle's modules loaded with dlopen, a
// URID map, a state store, and a plug-in instance whose control ports are
// values the test sets.
#pragma once

#include "lv2ports.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velune {
namespace testing {

/** A module of the bundle, loaded for the lifetime of the object. */
class Lv2Library
{
public:
	explicit Lv2Library (const std::string& path);
	~Lv2Library ();
	Lv2Library (const Lv2Library&) = delete;
	Lv2Library& operator= (const Lv2Library&) = delete;

	bool isLoaded () const { return handle != nullptr; }
	const std::string& loadError () const { return error; }
	void* symbol (const char* name) const;

private:
	void* handle = nullptr;
	std::string error;
};

/** urid:map and urid:unmap over a table of its own. */
class UridMap
{
public:
	UridMap ();
	LV2_URID map (const std::string& uri);
	const LV2_Feature* mapFeature () const { return &feature; }

private:
	static LV2_URID mapUri (LV2_URID_Map_Handle handle, const char* uri);

	std::map<std::string, LV2_URID> ids;
	LV2_URID_Map lv2Map {};
	LV2_Feature feature {};
};

/** What a host keeps of a saved state: each property's type and bytes. */
struct StateStore
{
	struct Value
	{
		uint32_t type;
		std::vector<uint8_t> bytes;
	};
	std::map<uint32_t, Value> values;
};

class PluginInstance
{
public:
	PluginInstance (const LV2_Descriptor& descriptor, double sampleRate,
	                const LV2_Feature* const* features);
	~PluginInstance ();
	PluginInstance (const PluginInstance&) = delete;
	PluginInstance& operator= (const PluginInstance&) = delete;

	bool isValid () const { return handle != nullptr; }
	/** The control port values the instance reads, at the description's defaults. */
	float controls[lv2::kNumControlPorts];

	void connectAudio (const float* inLeft, const float* inRight, float* outLeft, float* outRight);
	void activate ();
	void run (uint32_t frames);
	void deactivate ();
	LV2_State_Status save (StateStore& store, const LV2_Feature* const* features = nullptr);
	LV2_State_Status restore (const StateStore& store, const LV2_Feature* const* features = nullptr);

private:
	const LV2_State_Interface* state () const;

	const LV2_Descriptor& descriptor;
	LV2_Handle handle = nullptr;
	bool active = false;
};

} // namespace testing
} // namespace velune
