#include "porteditsink.h"

#include "lv2ports.h"
#include "portconversion.h"

namespace velune {
namespace lv2 {

using namespace Steinberg;
using namespace Steinberg::Vst;

PortEditSink::PortEditSink (IEditController& controller, LV2UI_Write_Function write,
                            LV2UI_Controller hostController, const LV2UI_Touch* touch)
: controller (controller), write (write), hostController (hostController), touch (touch)
{
}

tresult PLUGIN_API PortEditSink::beginEdit (ParamID id)
{
	if (id >= kNumControlPorts)
		return kInvalidArgument;
	if (touch)
		touch->touch (touch->handle, id, true);
	return kResultOk;
}

tresult PLUGIN_API PortEditSink::performEdit (ParamID id, ParamValue valueNormalized)
{
	if (id >= kNumControlPorts)
		return kInvalidArgument;
	const float value = normalizedToPortValue (controller, id, valueNormalized);
	write (hostController, id, sizeof (float), 0, &value);
	return kResultOk;
}

tresult PLUGIN_API PortEditSink::endEdit (ParamID id)
{
	if (id >= kNumControlPorts)
		return kInvalidArgument;
	if (touch)
		touch->touch (touch->handle, id, false);
	return kResultOk;
}

tresult PLUGIN_API PortEditSink::restartComponent (int32)
{
	return kNotImplemented;
}

} // namespace lv2
} // namespace velune
