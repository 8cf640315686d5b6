// The kernels one frame at a time: the reference that every wider build
// matches bit for bit (built without automatic vectorisation).
#include "enginekernelbodies.h"

namespace Steinberg {
namespace Vst {

extern const EngineKernels kScalarEngineKernels = engineKernels<1> ("scalar");

} // namespace Vst
} // namespace Steinberg
