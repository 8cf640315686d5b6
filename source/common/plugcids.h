// The two class IDs of the module: fixed for all time, since hosts store
// them in their projects.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace Steinberg {
namespace Vst {

static const FUID kPlugProcessorUID (0x2192A1CA, 0xC59B4512, 0xA9748FC2, 0xEA87E84F);
static const FUID kPlugControllerUID (0x99DECF18, 0x5C3A4570, 0x9DE14BDD, 0xE10E4BA6);

} // namespace Vst
} // namespace Steinberg
