// The plug-in's LV2 state: two properties, the 124-byte component state as an
// atom:Chunk and the control port values it goes with as an atom:Vector of
// atom:Float in port order.
#pragma once

#include "lv2ports.h"

#include "public.sdk/source/common/memorystream.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

namespace velune {
namespace lv2 {

struct StateUrids
{
	LV2_URID componentState = 0;
	LV2_URID portValues = 0;
	LV2_URID chunk = 0;
	LV2_URID vector = 0;
	LV2_URID floatNumber = 0;

	/** Maps the URIs with the host's urid:map among `features`; false without it. */
	bool map (const LV2_Feature* const* features);
	bool valid () const { return componentState != 0; }
};

/** Stores `componentState` (the processor's saved state) and `ports`. */
LV2_State_Status storeState (LV2_State_Store_Function store, LV2_State_Handle handle,
                             const StateUrids& urids, Steinberg::MemoryStream& componentState,
                             const ControlPortValues& ports);

/** Reads the component state into `componentState`, refusing a missing property, another
    type or a state that the processor cannot read; reads the port values too if present and
    well formed (`havePorts`). */
LV2_State_Status retrieveState (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                                const StateUrids& urids, Steinberg::MemoryStream& componentState,
                                ControlPortValues& ports, bool& havePorts);

} // namespace lv2
} // namespace velune
