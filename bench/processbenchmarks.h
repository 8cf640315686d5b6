// The process benchmarks, registered for every kernel build this CPU runs.
#pragma once

#include <string>
#include <vector>

/** Registers each case once per build, named "<case>/<build>". */
void registerProcessBenchmarks ();

/** The names of the kernel builds this CPU runs, scalar first. */
std::vector<std::string> kernelBuildNames ();
