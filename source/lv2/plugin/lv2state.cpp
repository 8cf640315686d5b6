#include "lv2state.h"

#include "lv2uris.h"
#include "plugparamblock.h"

#include <cstring>
#include <lv2/atom/atom.h>

namespace velune {
namespace lv2 {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr uint32_t kStateFlags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;

/** An atom:Vector body of the control port values. */
struct PortValuesBody
{
	LV2_Atom_Vector_Body header;
	float values[kNumControlPorts];
};

const LV2_URID_Map* findMap (const LV2_Feature* const* features)
{
	for (; features && *features; ++features)
		if (std::strcmp ((*features)->URI, LV2_URID__map) == 0)
			return static_cast<const LV2_URID_Map*> ((*features)->data);
	return nullptr;
}

} // namespace

bool StateUrids::map (const LV2_Feature* const* features)
{
	const LV2_URID_Map* urids = findMap (features);
	if (!urids)
		return false;
	componentState = urids->map (urids->handle, kComponentStateUri);
	portValues = urids->map (urids->handle, kPortValuesUri);
	chunk = urids->map (urids->handle, LV2_ATOM__Chunk);
	vector = urids->map (urids->handle, LV2_ATOM__Vector);
	floatNumber = urids->map (urids->handle, LV2_ATOM__Float);
	return valid ();
}

LV2_State_Status storeState (LV2_State_Store_Function store, LV2_State_Handle handle,
                             const StateUrids& urids, MemoryStream& componentState,
                             const ControlPortValues& ports)
{
	LV2_State_Status status = store (handle, urids.componentState, componentState.getData (),
	                                 static_cast<size_t> (componentState.getSize ()), urids.chunk,
	                                 kStateFlags);
	if (status != LV2_STATE_SUCCESS)
		return status;
	PortValuesBody body {};
	body.header.child_size = sizeof (float);
	body.header.child_type = urids.floatNumber;
	std::memcpy (body.values, ports.values, sizeof (body.values));
	return store (handle, urids.portValues, &body, sizeof (body), urids.vector, kStateFlags);
}

LV2_State_Status retrieveState (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                                const StateUrids& urids, MemoryStream& componentState,
                                ControlPortValues& ports, bool& havePorts)
{
	size_t size = 0;
	uint32_t type = 0;
	uint32_t flags = 0;
	const void* data = retrieve (handle, urids.componentState, &size, &type, &flags);
	if (!data)
		return LV2_STATE_ERR_NO_PROPERTY;
	if (type != urids.chunk)
		return LV2_STATE_ERR_BAD_TYPE;
	int32 written = 0;
	componentState.write (const_cast<void*> (data), static_cast<int32> (size), &written);
	componentState.seek (0, IBStream::kIBSeekSet, nullptr);
	PlugParamBlock readable;
	if (written != static_cast<int32> (size) || readPlugState (readable, &componentState) != kResultOk)
		return LV2_STATE_ERR_UNKNOWN;

	const void* portData = retrieve (handle, urids.portValues, &size, &type, &flags);
	PortValuesBody body {};
	havePorts = portData && type == urids.vector && size == sizeof (body);
	if (havePorts)
	{
		std::memcpy (&body, portData, sizeof (body));
		havePorts = body.header.child_size == sizeof (float) &&
		            body.header.child_type == urids.floatNumber;
	}
	if (havePorts)
		std::memcpy (ports.values, body.values, sizeof (ports.values));
	return LV2_STATE_SUCCESS;
}

} // namespace lv2
} // namespace velune
