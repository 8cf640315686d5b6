// The kernels eight frames at a time, in AVX-512's registers (x86-64; this
// file alone is built for AVX-512).
#include "enginekernelbodies.h"

namespace Steinberg {
namespace Vst {

extern const EngineKernels k512EngineKernels = engineKernels<8> ("avx512");

} // namespace Vst
} // namespace Steinberg
