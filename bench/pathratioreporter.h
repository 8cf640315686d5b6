// The report of the format asked for (--benchmark_format), and with the
// console format a table after it: each case's time per frame through every
// kernel build against the scalar build (medians when the benchmarks ran with
// repetitions). JSON and CSV stay exactly what Google Benchmark writes, for
// the tools that read them.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PathRatioReporter : public benchmark::BenchmarkReporter
{
public:
	/** display: the report that is shown (Google Benchmark's default display
	    reporter); builds: the kernel builds' names, scalar first; a benchmark
	    named "<case>/<build>" is one case through one build. */
	PathRatioReporter (benchmark::BenchmarkReporter& display, std::vector<std::string> builds);
	bool ReportContext (const Context& context) override;
	void ReportRuns (const std::vector<Run>& runs) override;
	void Finalize () override;

private:
	void printTable (std::ostream& out) const;

	benchmark::BenchmarkReporter& display;
	const bool withTable;
	std::vector<std::string> builds;
	std::map<int64_t, std::string> cases; // by the order of registration
	std::map<std::string, std::map<std::string, double>> perFrame; // case -> build -> ns
};
