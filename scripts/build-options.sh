# The CMake options of every tree the scripts build, each stated in full: a
# tree that another script or a hand-made configure left behind keeps its
# cache, so an option left out here would keep whatever value that left.
# Sourced by demo.sh, test.sh and fuzz.sh (and the test that checks this).
# shellcheck shell=bash

# Options every tree states; the trees below add their own.
common_options=(-G Ninja -DVELUNE_SANITIZE= -DVELUNE_FUZZ=OFF -DVELUNE_BUILD_TESTS=ON -DVELUNE_BUILD_BENCH=ON)

# scripts/test.sh: the release build with every test and the benchmarks.
release_options=("${common_options[@]}" -DCMAKE_BUILD_TYPE=Release)
# The Windows x64 cross-build (its benchmark needs a MinGW build of Google Benchmark).
windows_options=("${common_options[@]}" -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DVELUNE_BUILD_BENCH=OFF)
# clang with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz harnesses.
sanitize_clang_options=("${common_options[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DVELUNE_SANITIZE=address,undefined -DVELUNE_FUZZ=ON -DVELUNE_BUILD_BENCH=OFF)
# ThreadSanitizer, for the stress test.
tsan_options=("${common_options[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUNE_SANITIZE=thread
  -DVELUNE_BUILD_BENCH=OFF)

# scripts/demo.sh: the bundles and tools only, in a tree of its own.
demo_options=("${common_options[@]}" -DCMAKE_BUILD_TYPE=Release -DVELUNE_BUILD_TESTS=OFF -DVELUNE_BUILD_BENCH=OFF)
