// Lanes: a number of doubles computed side by side, one frame in each lane.
// Lanes<1> is a plain double; wider ones are GCC/Clang vector types, which
// the compiler maps onto the registers of the instruction set the including
// file is compiled for (SSE2 or NEON for two lanes, AVX2 for four, AVX-512
// for eight). Every lane does exactly the IEEE operations of the scalar
// code; with -ffp-contract=off no multiply and add are fused.
//
// Everything here has internal linkage: each file built for another
// instruction set keeps its own copy, and the linker can never hand one
// file's copy (with wider instructions) to another.
#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <cstring>

namespace Steinberg {
namespace Vst {
namespace {
namespace EngineLanes {

/** The vector type of Width doubles, x in every lane, and the moves between
    two lines stored side by side (a0 b0 a1 b1 ...) and one vector per line
    (spelled out per width: GCC takes no vector size or shuffle that depends
    on a template parameter). The wider ones exist only where the file is
    built for their instruction set. */
template <int32 Width>
struct VectorOf;
template <>
struct VectorOf<2>
{
	typedef double type __attribute__ ((vector_size (2 * sizeof (double))));
	static type broadcast (double x) { return type {x, x}; }
	static type evens (type lo, type hi) { return __builtin_shufflevector (lo, hi, 0, 2); }
	static type odds (type lo, type hi) { return __builtin_shufflevector (lo, hi, 1, 3); }
	static type lowPairs (type a, type b) { return __builtin_shufflevector (a, b, 0, 2); }
	static type highPairs (type a, type b) { return __builtin_shufflevector (a, b, 1, 3); }
};
#if defined(__AVX__)
template <>
struct VectorOf<4>
{
	typedef double type __attribute__ ((vector_size (4 * sizeof (double))));
	static type broadcast (double x) { return type {x, x, x, x}; }
	static type evens (type lo, type hi) { return __builtin_shufflevector (lo, hi, 0, 2, 4, 6); }
	static type odds (type lo, type hi) { return __builtin_shufflevector (lo, hi, 1, 3, 5, 7); }
	static type lowPairs (type a, type b) { return __builtin_shufflevector (a, b, 0, 4, 1, 5); }
	static type highPairs (type a, type b) { return __builtin_shufflevector (a, b, 2, 6, 3, 7); }
};
#endif
#if defined(__AVX512F__)
template <>
struct VectorOf<8>
{
	typedef double type __attribute__ ((vector_size (8 * sizeof (double))));
	static type broadcast (double x) { return type {x, x, x, x, x, x, x, x}; }
	static type evens (type lo, type hi)
	{
		return __builtin_shufflevector (lo, hi, 0, 2, 4, 6, 8, 10, 12, 14);
	}
	static type odds (type lo, type hi)
	{
		return __builtin_shufflevector (lo, hi, 1, 3, 5, 7, 9, 11, 13, 15);
	}
	static type lowPairs (type a, type b)
	{
		return __builtin_shufflevector (a, b, 0, 8, 1, 9, 2, 10, 3, 11);
	}
	static type highPairs (type a, type b)
	{
		return __builtin_shufflevector (a, b, 4, 12, 5, 13, 6, 14, 7, 15);
	}
};
#endif

template <int32 Width>
struct Lanes
{
	using Vector = typename VectorOf<Width>::type;
	static constexpr int32 width = Width;

	/** Width doubles from p, which need no alignment. */
	static Vector load (const double* p)
	{
		Vector v;
		std::memcpy (&v, p, sizeof v);
		return v;
	}
	static void store (double* p, Vector v) { std::memcpy (p, &v, sizeof v); }
	static Vector broadcast (double x) { return VectorOf<Width>::broadcast (x); }

	/** Width frames of two lines stored side by side from p: a gets the
	    first line's, b the second's. */
	static void loadPairs (const double* p, Vector& a, Vector& b)
	{
		const Vector lo = load (p);
		const Vector hi = load (p + Width);
		a = VectorOf<Width>::evens (lo, hi);
		b = VectorOf<Width>::odds (lo, hi);
	}
	static void storePairs (double* p, Vector a, Vector b)
	{
		store (p, VectorOf<Width>::lowPairs (a, b));
		store (p + Width, VectorOf<Width>::highPairs (a, b));
	}
};

template <>
struct Lanes<1>
{
	using Vector = double;
	static constexpr int32 width = 1;

	static Vector load (const double* p) { return *p; }
	static void store (double* p, Vector v) { *p = v; }
	static Vector broadcast (double x) { return x; }
	static void loadPairs (const double* p, Vector& a, Vector& b)
	{
		a = p[0];
		b = p[1];
	}
	static void storePairs (double* p, Vector a, Vector b)
	{
		p[0] = a;
		p[1] = b;
	}
};

/** Calls step (Lanes<Width> {}, k) for k = 0, Width, 2 Width, ... while a
    whole vector fits in `frames`, then step (Lanes<1> {}, k) for the rest. */
template <int32 Width, typename Step>
inline void forEachFrame (int32 frames, Step step)
{
	int32 k = 0;
	for (; k + Width <= frames; k += Width)
		step (Lanes<Width> {}, k);
	for (; k < frames; ++k)
		step (Lanes<1> {}, k);
}

} // namespace EngineLanes
} // namespace
} // namespace Vst
} // namespace Steinberg
