#include "failingallocation.h"

#include <cstdlib>
#include <new>

namespace velune {
namespace test {
namespace {

thread_local bool armed = false;
thread_local size_t successesLeft = 0;
thread_local bool anyFailed = false;

bool allocationMayProceed ()
{
	if (!armed)
		return true;
	if (successesLeft > 0)
	{
		--successesLeft;
		return true;
	}
	anyFailed = true;
	return false;
}

void* allocate (size_t size, size_t alignment)
{
	if (!allocationMayProceed ())
		return nullptr;
	if (size == 0)
		size = 1;
	if (alignment <= alignof (std::max_align_t))
		return std::malloc (size);
	void* memory = nullptr;
	return posix_memalign (&memory, alignment, size) == 0 ? memory : nullptr;
}

void* allocateOrThrow (size_t size, size_t alignment)
{
	void* memory = allocate (size, alignment);
	if (!memory)
		throw std::bad_alloc ();
	return memory;
}

} // namespace

FailingAllocations::FailingAllocations (size_t successes)
{
	successesLeft = successes;
	anyFailed = false;
	armed = true;
}

FailingAllocations::~FailingAllocations ()
{
	armed = false;
}

bool FailingAllocations::failed () const
{
	return anyFailed;
}

} // namespace test
} // namespace velune

using velune::test::allocate;
using velune::test::allocateOrThrow;

constexpr size_t kPlain = alignof (std::max_align_t);

void* operator new (size_t size) { return allocateOrThrow (size, kPlain); }
void* operator new[] (size_t size) { return allocateOrThrow (size, kPlain); }
void* operator new (size_t size, const std::nothrow_t&) noexcept { return allocate (size, kPlain); }
void* operator new[] (size_t size, const std::nothrow_t&) noexcept { return allocate (size, kPlain); }
void* operator new (size_t size, std::align_val_t a) { return allocateOrThrow (size, static_cast<size_t> (a)); }
void* operator new[] (size_t size, std::align_val_t a) { return allocateOrThrow (size, static_cast<size_t> (a)); }
void* operator new (size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
	return allocate (size, static_cast<size_t> (a));
}
void* operator new[] (size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
	return allocate (size, static_cast<size_t> (a));
}

void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, size_t) noexcept { std::free (p); }
void operator delete[] (void* p, size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
