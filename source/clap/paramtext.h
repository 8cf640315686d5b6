// The parameters as the CLAP host lists and shows them, from the VST 3 controller's own
// parameter objects. A CLAP value is the VST 3 normalized value (0 to 1; Bypass 0 or 1),
// so automation, states and renders carry the same numbers in both formats; the texts
// are the VST 3 display texts with the units after them, as the editor shows them.
#pragma once

#include "clapabi.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

namespace velune {
namespace clapadapter {

/** The info of the parameter at `index`; false for an index outside the list. */
bool describeParameter (Steinberg::Vst::EditController& controller, uint32_t index,
                        clap::ParamInfo& info);

/** The display text of `value` with its units ("0.35 s", "Off") into `text` of `capacity`
    bytes, cut at a character when it does not fit; false for an unknown parameter, a NaN or
    no room for a text. */
bool valueToText (Steinberg::Vst::EditController& controller, clap::Id id, double value,
                  char* text, uint32_t capacity);

/** A typed text as the VST 3 controller takes it ("70", "70 %", "On"); false for text the
    controller refuses. */
bool textToValue (Steinberg::Vst::EditController& controller, clap::Id id, const char* text,
                  double& value);

} // namespace clapadapter
} // namespace velune
