# Cross-builds the ARM64 Linux modules, the Debian package and the tests with
# Debian's cross compiler (package g++-aarch64-linux-gnu), against the arm64
# libraries of Debian's multiarch packages (libcairo2-dev:arm64, ...:
# scripts/setup.sh --tests adds the architecture and installs them beside the
# native ones). The compile flags are the project's own, as on x86-64
# (-ffp-contract=off matters here: GCC contracts into fused multiply-adds by
# default on ARM64); the code is built for the architecture's baseline (ARMv8-A).
#
# The tests run under qemu-user's qemu-aarch64, the cross-compiling emulator. It
# takes the arm64 dynamic loader and libraries from their multiarch folders
# (/lib/ld-linux-aarch64.so.1, /usr/lib/aarch64-linux-gnu), as an arm64 Debian
# has them; no binfmt registration is needed.
#
#   cmake -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
# Libraries, CMake packages and pkg-config files in the multiarch folders
# (/usr/lib/aarch64-linux-gnu); headers are shared in /usr/include.
set(CMAKE_LIBRARY_ARCHITECTURE ${triplet})
set(PKG_CONFIG_EXECUTABLE ${triplet}-pkg-config CACHE FILEPATH "pkg-config for arm64")
# Programs that run during the build or the tests (dpkg-deb, lv2info, ...) are the
# build machine's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
