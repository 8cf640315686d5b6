#!/usr/bin/env bash
# Runs the libFuzzer harnesses longer than the test command does.
#   scripts/fuzz.sh [SECONDS] [JOBS]
# Each harness fuzzes for SECONDS (default 600) in JOBS processes (default 1),
# one harness after the other, starting from its seed corpus (fuzz/corpus/NAME)
# and the inputs collected so far (build/sanitize-clang/fuzz/work/NAME/corpus).
# A failing input is kept in .../work/NAME/artifacts/ and stops the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-1}

scripts/setup.sh --tests
source scripts/build-options.sh
tree=build/sanitize-clang
cmake -S . -B "$tree" "${sanitize_clang_options[@]}" >/dev/null
cmake --build "$tree" -j2 --target state_fuzz conversions_fuzz session_fuzz uidesc_fuzz preset_fuzz clap_fuzz

root=$PWD
# as the fuzz tests run them: the system libraries' leaks left to them, found by full stacks
export LSAN_OPTIONS="suppressions='$root/tests/lsan-suppressions.txt'" ASAN_OPTIONS=fast_unwind_on_malloc=0
parallel=()
((jobs > 1)) && parallel=(-jobs="$jobs" -workers="$jobs")
for harness in state conversions session uidesc preset clap; do
  work=$root/$tree/fuzz/work/$harness
  mkdir -p "$work/corpus" "$work/artifacts"
  dict=()
  [[ -f fuzz/$harness.dict ]] && dict=(-dict="$root/fuzz/$harness.dict")
  echo "=== $harness: $seconds s, $jobs job(s)"
  # Parallel jobs write their logs (fuzz-N.log) into the work folder.
  (cd "$work" && "$root/$tree/fuzz/${harness}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
    "${parallel[@]}" -artifact_prefix="$work/artifacts/" "${dict[@]}" \
    "$work/corpus" "$root/fuzz/corpus/$harness")
done
