#include "pathratioreporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <utility>

PathRatioReporter::PathRatioReporter (benchmark::BenchmarkReporter& display, std::vector<std::string> builds)
: display (display)
, withTable (dynamic_cast<benchmark::ConsoleReporter*> (&display) != nullptr)
, builds (std::move (builds))
{
}

bool PathRatioReporter::ReportContext (const Context& context)
{
	return display.ReportContext (context);
}

void PathRatioReporter::ReportRuns (const std::vector<Run>& runs)
{
	display.ReportRuns (runs);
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
	display.Finalize ();
	if (withTable && !cases.empty ())
		printTable (display.GetOutputStream ());
}

void PathRatioReporter::printTable (std::ostream& out) const
{
	char cell[64];
	auto print = [&] (const char* format, auto... values) {
		std::snprintf (cell, sizeof (cell), format, values...);
		out << cell;
	};
	out << "\nns per frame, and in parentheses the ratio to the scalar build:\n";
	print ("%-50s", "case");
	for (const std::string& build : builds)
		print (" %16s", build.c_str ());
	out << '\n';
	std::vector<std::string> listed;
	for (const auto& [order, caseName] : cases)
	{
		if (std::find (listed.begin (), listed.end (), caseName) != listed.end ())
			continue;
		listed.push_back (caseName);
		const auto& times = perFrame.at (caseName);
		const auto scalar = times.find ("scalar");
		print ("%-50s", caseName.c_str ());
		for (const std::string& build : builds)
		{
			const auto time = times.find (build);
			if (time == times.end ())
				print (" %16s", "-");
			else if (scalar == times.end () || build == "scalar")
				print (" %16.1f", time->second);
			else
				print (" %8.1f (%5.2f)", time->second, time->second / scalar->second);
		}
		out << '\n';
	}
	out << std::flush;
}
