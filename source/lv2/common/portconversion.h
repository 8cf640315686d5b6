// Control port values and the controller's normalized parameter values. A
// port value is taken as a host's entry field takes a typed value: limited
// to the parameter's range, then mapped by the controller's parameter object
// (plainParamToNormalized), so the LV2 plug-in receives exactly what the VST 3
// one receives for the same plain value. The enabled port maps inverted onto
// Bypass: above 0 processes (Bypass 0.0), 0 or below bypasses (Bypass 1.0).
#pragma once

#include "lv2ports.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace velune {
namespace lv2 {

/** False (and nothing set) for a NaN or a port that is no control port. */
bool portValueToNormalized (Steinberg::Vst::IEditController& controller, uint32_t port, float value,
                            Steinberg::Vst::ParamValue& normalized);

/** The port value the controller shows for a normalized value, as a 32-bit float. */
float normalizedToPortValue (Steinberg::Vst::IEditController& controller, uint32_t port,
                             Steinberg::Vst::ParamValue normalized);

/** The port values of the controller's current parameter values. */
ControlPortValues portValuesOfController (Steinberg::Vst::IEditController& controller);

} // namespace lv2
} // namespace velune
