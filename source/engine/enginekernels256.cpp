// The kernels four frames at a time, in AVX2's 256-bit registers (x86-64;
// this file alone is built for AVX2).
#include "enginekernelbodies.h"

namespace Steinberg {
namespace Vst {

extern const EngineKernels k256EngineKernels = engineKernels<4> ("avx2");

} // namespace Vst
} // namespace Steinberg
