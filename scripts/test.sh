#!/usr/bin/env bash
# Sets everything up, builds and runs all tests:
#   1. the release build with every test (module tests, editor in Xvfb, Ardour);
#   2. the same tests built by clang with AddressSanitizer and UndefinedBehaviorSanitizer,
#      and in that tree the libFuzzer harnesses: each runs its seed corpus as a
#      regression and then fuzzes for 30 s (scripts/fuzz.sh runs them longer);
#   3. the threading stress test built with ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --tests

run_tree() { # NAME CMAKE-ARGS... -- CTEST-ARGS...   (BUILD_TARGET limits the build)
  local name=$1; shift
  local cmake_args=() ctest_args=()
  while (($#)) && [[ $1 != -- ]]; do cmake_args+=("$1"); shift; done
  (($#)) && shift
  ctest_args=("$@")
  echo "=== $name"
  cmake -S . -B "build/$name" -G Ninja "${cmake_args[@]}" >/dev/null
  cmake --build "build/$name" -j2 ${BUILD_TARGET:+--target "$BUILD_TARGET"}
  ctest --test-dir "build/$name" --output-on-failure -j2 "${ctest_args[@]}"
}

run_tree release -DCMAKE_BUILD_TYPE=Release
# --- sanitizers and fuzzing: clang, so that the fuzz harnesses share the tree
run_tree sanitize-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELUNE_SANITIZE=address,undefined -DVELUNE_FUZZ=ON -DVELUNE_BUILD_BENCH=OFF \
  -- -LE 'ardour|stress'
# ---
BUILD_TARGET=processor_stress_test run_tree tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUNE_SANITIZE=thread \
  -DVELUNE_BUILD_BENCH=OFF -- -L stress
