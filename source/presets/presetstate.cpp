#include "presetstate.h"

#include "bytestream.h"
#include "plugparamblock.h"
#include "plugparamcontroller.h"

#include <new>

namespace velune {
namespace presets {

using namespace Steinberg;
using namespace Steinberg::Vst;

bool valuesOfState (const std::string& componentState, PresetValues& values)
{
	IPtr<PlugParamController> controller = owned (new PlugParamController);
	if (controller->initialize (nullptr) != kResultOk)
		throw std::bad_alloc ();  // it fails only when memory runs out
	const bool taken = controller->setComponentState (streamOver (componentState)) == kResultOk;
	if (taken)
		for (ParamID id = 0; id < kNumPlugParams; ++id)
			values[id] = controller->getParamNormalized (id);
	controller->terminate ();
	return taken;
}

std::string stateOfValues (const PresetValues& values)
{
	PlugParamBlock block;
	for (ParamID tag = 0; tag < kNumPlugParams; ++tag)
		setParamValue (block, tag, values[tag]);
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	if (writePlugState (block, stream) != kResultOk)
		throw std::bad_alloc ();  // a memory stream fails only when memory runs out
	return bytesOf (*stream);
}

} // namespace presets
} // namespace velune
