// velune_bench: the benchmarks in the format asked for; on the console, then the
// table of kernel builds against the scalar build.
#include "pathratioreporter.h"
#include "processbenchmarks.h"

#include <benchmark/benchmark.h>

int main (int argc, char** argv)
{
	registerProcessBenchmarks ();
	benchmark::Initialize (&argc, argv);
	if (benchmark::ReportUnrecognizedArguments (argc, argv))
		return 1;
	PathRatioReporter reporter (*benchmark::CreateDefaultDisplayReporter (), kernelBuildNames ());
	benchmark::RunSpecifiedBenchmarks (&reporter);
	benchmark::Shutdown ();
	return 0;
}
