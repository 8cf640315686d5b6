#!/usr/bin/env bash
# Installs the Debian packages Velune needs. Quick when they are all there.
#   scripts/setup.sh          build and render dependencies
#   scripts/setup.sh --tests  also what the test suite needs (X server, Ardour,
#                             the Windows cross-build and Wine, ...)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  juce-modules-source-data          # the VST 3 SDK sources
  libsndfile1-dev                   # audio files for the tools
  libcairo2-dev libxcb1-dev libx11-dev libx11-xcb-dev libpugixml-dev  # the editor
  fonts-dejavu-core                 # the font shipped inside the bundle
)
# The Debian package (cpack -G DEB): dpkg-shlibdeps finds its dependencies.
packages+=(dpkg-dev)

if [[ "${1:-}" == "--tests" ]]; then
  packages+=(
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb libxcb-xtest0-dev
    ardour python3                    # a third-party host; python3 checks renders
    g++-mingw-w64-x86-64-posix wine wine64  # the Windows x64 build and its tests under Wine
  )
  # --- sanitizer builds and fuzzing with clang's libFuzzer
  packages+=(clang libclang-rt-14-dev)
  # ---
  packages+=(qemu-user)             # the engine on an emulated baseline x86-64 CPU
fi

# LV2, the bundle beside the VST 3 one: LV2's headers to build it; for the tests
# lilv's tools lv2info and lv2apply.
packages+=(lv2-dev)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(lilv-utils)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "setup: missing Debian packages: ${missing[*]}; run this script as root" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
