#!/usr/bin/env bash
# Sets everything up, builds and runs all tests:
#   1. the release build with every test (module tests, editor in Xvfb, Ardour,
#      Audacity and Qtractor);
#   2. the Windows x64 build (MinGW-w64) with its tests under Wine, its renders
#      and editor compared with the release build's, and its installer;
#   3. the ARM64 Linux cross-build, only what its tests need, with the tests of
#      the signal path, the modules, the LV2 and CLAP plug-ins and the arm64
#      Debian package under qemu-aarch64;
#   4. the same Linux tests built by clang with AddressSanitizer and
#      UndefinedBehaviorSanitizer, and in that tree the libFuzzer harnesses: each
#      runs its seed corpus as a regression and then fuzzes for 30 s
#      (scripts/fuzz.sh runs them longer);
#   5. the threading stress test built with ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh --tests
source scripts/build-options.sh

run_tree() { # NAME CMAKE-ARGS... -- CTEST-ARGS...   (BUILD_TARGET: targets that limit the build)
  local name=$1; shift
  local cmake_args=() ctest_args=()
  while (($#)) && [[ $1 != -- ]]; do cmake_args+=("$1"); shift; done
  (($#)) && shift
  ctest_args=("$@")
  echo "=== $name"
  cmake -S . -B "build/$name" "${cmake_args[@]}" >/dev/null
  # shellcheck disable=SC2086 # BUILD_TARGET is a list of targets
  cmake --build "build/$name" -j2 ${BUILD_TARGET:+--target $BUILD_TARGET}
  ${CTEST_RUNNER:-} ctest --test-dir "build/$name" --output-on-failure --no-tests=error -j2 "${ctest_args[@]}"
}

run_tree release "${release_options[@]}"
windows_start=$SECONDS
CTEST_RUNNER=scripts/wine-session.sh run_tree windows "${windows_options[@]}" \
  -DVELUNE_LINUX_BUILD_DIR="$PWD/build/release"
echo "=== windows took $((SECONDS - windows_start)) s"
# --- ARM64 Linux: the tests of the state, engine (with the reference renders),
# processor, controller, module entry and bundle, the LV2 plug-in module and its
# Turtle files, the CLAP module in our CLAP host (the reference renders through it),
# and the arm64 Debian package, run under qemu-aarch64
arm64_tests=(state_tests engine_tests processor_tests controller_tests module_entry_test
  module_bundle_test audio_file_test lv2_plugin_tests clap_tests)
arm64_start=$SECONDS
BUILD_TARGET="${arm64_tests[*]} velune_bundle velune_lv2_plugin velune_lv2_ui velune_clap_module package_tests" \
  run_tree arm64 "${arm64_options[@]}" -- \
  -L "^($(IFS='|'; echo "${arm64_tests[*]}")|lv2_module_needs_runtime_only|lv2_turtle_validates|package)\$"
echo "=== arm64 took $((SECONDS - arm64_start)) s"
# ---
# --- sanitizers and fuzzing: clang, so that the fuzz harnesses share the tree
run_tree sanitize-clang "${sanitize_clang_options[@]}" -- -LE 'ardour|audacity|qtractor|stress|scripts'
# ---
BUILD_TARGET=processor_stress_test run_tree tsan "${tsan_options[@]}" -- -L stress
