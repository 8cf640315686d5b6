#!/usr/bin/env python3
"""velune_bench speaks Google Benchmark's formats: --benchmark_format=json and
csv print exactly those (for the tools that read them), and only the console
format adds the table of the kernel builds against the scalar build.
    report_formats_test.py VELUNE_BENCH"""
import csv
import io
import json
import subprocess
import sys

bench = sys.argv[1]
cases = ["processBlocks<float, noise>/48000/scalar", "processBlocks<float, noise>/48000/sse2"]
table_title = "ratio to the scalar build"


def run(report_format):
    arguments = [bench, "--benchmark_filter=^processBlocks<float, noise>/48000/(scalar|sse2)$",
                 "--benchmark_min_time=0.01", "--benchmark_format=" + report_format]
    return subprocess.run(arguments, check=True, stdout=subprocess.PIPE, text=True).stdout


failures = []
console = run("console")
if table_title not in console or "processBlocks<float, noise>/48000 " not in console:
    failures.append("console: no table of the builds:\n" + console)

report = json.loads(run("json"))
names = [benchmark["name"] for benchmark in report["benchmarks"]]
if names != cases:
    failures.append("json: benchmarks %s, expected %s" % (names, cases))

rows = list(csv.reader(io.StringIO(run("csv"))))
if rows[0][:2] != ["name", "iterations"] or [row[0] for row in rows[1:]] != cases:
    failures.append("csv: not Google Benchmark's rows:\n%s" % rows)

for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
