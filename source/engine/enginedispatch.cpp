// The choice of kernel build: the widest instruction set this CPU runs.
// Only x86-64 offers builds beyond its baseline; the check asks the CPU
// (and whether the system saves its wide registers) once.
#include "enginekernels.h"

namespace Steinberg {
namespace Vst {

extern const EngineKernels kScalarEngineKernels;
extern const EngineKernels k128EngineKernels;
#if defined(__x86_64__)
extern const EngineKernels k256EngineKernels;
extern const EngineKernels k512EngineKernels;
#endif

namespace {

struct RunnableKernels
{
	const EngineKernels* builds[5] = {};

	RunnableKernels ()
	{
		int32 count = 0;
		builds[count++] = &kScalarEngineKernels;
		builds[count++] = &k128EngineKernels;
#if defined(__x86_64__)
		__builtin_cpu_init ();
		if (__builtin_cpu_supports ("avx2"))
			builds[count++] = &k256EngineKernels;
		if (__builtin_cpu_supports ("avx512f"))
			builds[count++] = &k512EngineKernels;
#endif
	}
};

const RunnableKernels& runnable ()
{
	static const RunnableKernels kernels;
	return kernels;
}

} // namespace

const EngineKernels* const* runnableEngineKernels ()
{
	return runnable ().builds;
}

const EngineKernels& scalarEngineKernels ()
{
	return kScalarEngineKernels;
}

const EngineKernels& widestEngineKernels ()
{
	const EngineKernels* const* builds = runnable ().builds;
	int32 widest = 0;
	while (builds[widest + 1])
		++widest;
	return *builds[widest];
}

} // namespace Vst
} // namespace Steinberg
