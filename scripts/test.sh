#!/usr/bin/env bash
# Sets everything up, builds and runs all tests:
#   1. the release build with every test (module tests, editor in Xvfb, Ardour);
#   2. the Windows x64 build (MinGW-w64) with its tests under Wine, its renders
#      and editor compared with the release build's;
#   3. the same Linux tests built by clang with AddressSanitizer and
#      UndefinedBehaviorSanitizer, and in that tree the libFuzzer harnesses: each
#      runs its seed corpus as a regression and then fuzzes for 30 s
#      (scripts/fuzz.sh runs them longer);
#   4. the threading stress test built with ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --tests
source scripts/build-options.sh

run_tree() { # NAME CMAKE-ARGS... -- CTEST-ARGS...   (BUILD_TARGET limits the build)
  local name=$1; shift
  local cmake_args=() ctest_args=()
  while (($#)) && [[ $1 != -- ]]; do cmake_args+=("$1"); shift; done
  (($#)) && shift
  ctest_args=("$@")
  echo "=== $name"
  cmake -S . -B "build/$name" "${cmake_args[@]}" >/dev/null
  cmake --build "build/$name" -j2 ${BUILD_TARGET:+--target "$BUILD_TARGET"}
  ${CTEST_RUNNER:-} ctest --test-dir "build/$name" --output-on-failure --no-tests=error -j2 "${ctest_args[@]}"
}

run_tree release "${release_options[@]}"
windows_start=$SECONDS
CTEST_RUNNER=scripts/wine-session.sh run_tree windows "${windows_options[@]}" \
  -DVELUNE_LINUX_BUILD_DIR="$PWD/build/release"
echo "=== windows took $((SECONDS - windows_start)) s"
# --- sanitizers and fuzzing: clang, so that the fuzz harnesses share the tree
run_tree sanitize-clang "${sanitize_clang_options[@]}" -- -LE 'ardour|stress|scripts'
# ---
BUILD_TARGET=processor_stress_test run_tree tsan "${tsan_options[@]}" -- -L stress
