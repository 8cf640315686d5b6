#include "pathratioreporter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

PathRatioReporter::PathRatioReporter (std::vector<std::string> builds) : builds (std::move (builds))
{
}

void PathRatioReporter::ReportRuns (const std::vector<Run>& runs)
{
	ConsoleReporter::ReportRuns (runs);
	for (const Run& run : runs)
	{
		const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
		const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
		const auto counter = run.counters.find ("time_per_frame");
		if (run.error_occurred || !(median || single) || counter == run.counters.end ())
			continue;
		const std::string& name = run.run_name.function_name;
		const auto slash = name.rfind ('/');
		if (slash == std::string::npos)
			continue;
		const std::string build = name.substr (slash + 1);
		if (std::find (builds.begin (), builds.end (), build) == builds.end ())
			continue;
		const std::string caseName = name.substr (0, slash);
		cases.emplace (run.family_index, caseName);
		perFrame[caseName][build] = counter->second.value * 1e9;
	}
}

void PathRatioReporter::Finalize ()
{
	ConsoleReporter::Finalize ();
	if (cases.empty ())
		return;
	std::printf ("\nns per frame, and in parentheses the ratio to the scalar build:\n%-50s",
	             "case");
	for (const std::string& build : builds)
		std::printf (" %16s", build.c_str ());
	std::printf ("\n");
	std::vector<std::string> listed;
	for (const auto& [order, caseName] : cases)
	{
		if (std::find (listed.begin (), listed.end (), caseName) != listed.end ())
			continue;
		listed.push_back (caseName);
		const auto& times = perFrame[caseName];
		const auto scalar = times.find ("scalar");
		std::printf ("%-50s", caseName.c_str ());
		for (const std::string& build : builds)
		{
			const auto time = times.find (build);
			if (time == times.end ())
				std::printf (" %16s", "-");
			else if (scalar == times.end () || build == "scalar")
				std::printf (" %16.1f", time->second);
			else
				std::printf (" %8.1f (%5.2f)", time->second, time->second / scalar->second);
		}
		std::printf ("\n");
	}
	std::fflush (stdout);
}
