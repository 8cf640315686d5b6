// The ports of the LV2 plug-in. The control inputs come first, one per
// parameter in tag order, so a control port's index is its parameter's tag;
// then the stereo audio ports. Bypass is the port designated lv2:enabled:
// 1 processes, 0 bypasses (the inverse of the Bypass parameter).
#pragma once

#include "plugparams.h"

#include <cstdint>
#include <string>

namespace velune {
namespace lv2 {

constexpr uint32_t kNumControlPorts = Steinberg::Vst::kNumPlugParams;
constexpr uint32_t kEnabledPort = Steinberg::Vst::kBypassId;
constexpr uint32_t kAudioInPorts[2] = {kNumControlPorts, kNumControlPorts + 1};
constexpr uint32_t kAudioOutPorts[2] = {kNumControlPorts + 2, kNumControlPorts + 3};
constexpr uint32_t kNumPorts = kNumControlPorts + 4;

/** The control port values, in port order. */
struct ControlPortValues
{
	float values[kNumControlPorts];
};

inline bool isEnabledPort (const Steinberg::Vst::PlugParamDefinition& definition)
{
	return definition.mapping == Steinberg::Vst::PlugParamMapping::bypassSwitch;
}

/** The parameter's title in ASCII. */
std::string controlPortName (const Steinberg::Vst::PlugParamDefinition& definition);
/** The port's symbol: the title in lower case with '_' for every other character
    ("rvb_time"); "enabled" for the bypass switch. */
std::string controlPortSymbol (const Steinberg::Vst::PlugParamDefinition& definition);
/** The plain default of the table; 1 (processing) for the enabled port. */
float defaultPortValue (const Steinberg::Vst::PlugParamDefinition& definition);
ControlPortValues defaultPortValues ();

} // namespace lv2
} // namespace velune
