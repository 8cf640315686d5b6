// The kernels two frames at a time, in 128-bit registers: SSE2 on x86-64 and
// NEON on ARM64, both part of the baseline instruction set.
#include "enginekernelbodies.h"

namespace Steinberg {
namespace Vst {

#if defined(__aarch64__)
extern const EngineKernels k128EngineKernels = engineKernels<2> ("neon");
#else
extern const EngineKernels k128EngineKernels = engineKernels<2> ("sse2");
#endif

} // namespace Vst
} // namespace Steinberg
