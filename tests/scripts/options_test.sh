#!/usr/bin/env bash
# The scripts' trees in any order: a tree configured as scripts/demo.sh
# configures its own (tests and benchmarks off), then configured by
# scripts/test.sh's release options, has its tests and benchmarks again. The
# options come from scripts/build-options.sh, as the scripts take them.
#   options_test.sh SOURCE-DIR WORK-DIR
set -euo pipefail
source_dir=$1 work=$2
cd "$source_dir"
source scripts/build-options.sh

rm -rf "$work"
trap 'rm -rf "$work"' EXIT
cmake -S . -B "$work" "${demo_options[@]}" >/dev/null
if ninja -C "$work" -t targets all | grep -q '^engine_tests:'; then
  echo "FAIL: the demo's tree builds tests" >&2; exit 1
fi
cmake -S . -B "$work" "${release_options[@]}" >/dev/null
targets=$(ninja -C "$work" -t targets all)
for target in engine_tests processor_tests render_tool_test velune_bench; do
  grep -q "^$target:" <<<"$targets" || { echo "FAIL: the release tree has no $target" >&2; exit 1; }
done
listed=$(ctest --test-dir "$work" -N | sed -n 's/^Total Tests: //p')
((listed > 0)) || { echo "FAIL: ctest lists no tests in the release tree" >&2; exit 1; }
echo "demo tree reconfigured by test.sh: tests and benchmarks are back ($listed tests listed)"
