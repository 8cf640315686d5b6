#include "portconversion.h"

#include <algorithm>
#include <cmath>

namespace velune {
namespace lv2 {

using namespace Steinberg::Vst;

bool portValueToNormalized (IEditController& controller, uint32_t port, float value,
                            ParamValue& normalized)
{
	if (port >= kNumControlPorts || std::isnan (value))
		return false;
	const PlugParamDefinition& definition = kPlugParams[port];
	if (isEnabledPort (definition))
	{
		normalized = value > 0.f ? 0.0 : 1.0;
		return true;
	}
	const double plain = std::clamp (static_cast<double> (value), definition.minPlain,
	                                 definition.maxPlain);
	normalized = controller.plainParamToNormalized (definition.tag, plain);
	return true;
}

float normalizedToPortValue (IEditController& controller, uint32_t port, ParamValue normalized)
{
	const PlugParamDefinition& definition = kPlugParams[port];
	if (isEnabledPort (definition))
		return normalized > 0.5 ? 0.f : 1.f;
	return static_cast<float> (controller.normalizedParamToPlain (definition.tag, normalized));
}

ControlPortValues portValuesOfController (IEditController& controller)
{
	ControlPortValues ports {};
	for (const PlugParamDefinition& definition : kPlugParams)
		ports.values[definition.tag] = normalizedToPortValue (
		    controller, definition.tag, controller.getParamNormalized (definition.tag));
	return ports;
}

} // namespace lv2
} // namespace velune
