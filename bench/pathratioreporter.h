// The console report, followed by a table of each case's time per frame
// through every kernel build against the scalar build (medians when the
// benchmarks ran with repetitions).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PathRatioReporter : public benchmark::ConsoleReporter
{
public:
	/** builds: the kernel builds' names, scalar first; a benchmark named
	    "<case>/<build>" is one case through one build. */
	explicit PathRatioReporter (std::vector<std::string> builds);
	void ReportRuns (const std::vector<Run>& runs) override;
	void Finalize () override;

private:
	std::vector<std::string> builds;
	std::map<int64_t, std::string> cases; // by the order of registration
	std::map<std::string, std::map<std::string, double>> perFrame; // case -> build -> ns
};
