// Memory that runs out on demand. The test binary that links
// failingallocation.cpp replaces the global operator new and delete: while a
// FailingAllocations object lives on a thread, that thread's allocations
// succeed a given number of times and then every one fails (a throwing new
// throws std::bad_alloc, a nothrow new answers null), as when memory has run
// out for good.
#pragma once

#include <cstddef>

namespace velune {
namespace test {

class FailingAllocations
{
public:
	/** The next `successes` allocations on this thread succeed, the ones
	    after them fail. */
	explicit FailingAllocations (size_t successes);
	/** Allocations succeed again. */
	~FailingAllocations ();
	FailingAllocations (const FailingAllocations&) = delete;
	FailingAllocations& operator= (const FailingAllocations&) = delete;

	/** Whether an allocation has failed so far. */
	bool failed () const;
};

} // namespace test
} // namespace velune
