// A check in a fuzz harness: a failed one stops the run with a message, and
// libFuzzer keeps the input that failed.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                               \
	do                                                                                      \
	{                                                                                       \
		if (!(condition))                                                                   \
		{                                                                                   \
			std::fprintf (stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
			std::abort ();                                                                  \
		}                                                                                   \
	} while (false)
