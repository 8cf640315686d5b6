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
  libxkbcommon-x11-dev              # the editor's keys: the user's keymap (xkbcommon, XKB)
  fonts-dejavu-core                 # the editor's fonts (copied into the bundles, linked by the .deb)
)
# The Debian package (cpack -G DEB): dpkg-shlibdeps finds its dependencies; the
# package's tests check it with lintian and open its manual pages with man.
packages+=(dpkg-dev)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(lintian man-db)
fi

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
fi

# LV2, the bundle beside the VST 3 one: LV2's headers to build it; for the tests
# lilv's tools lv2info and lv2apply.
packages+=(lv2-dev)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(lilv-utils sordi)      # sordi: sord_validate checks the Turtle files
  # --- a GTK 3 window of the tests' own, which holds the GTK 3 UI (the UI module
  # itself links no GTK)
  packages+=(libgtk-3-dev)
  # --- the other Linux hosts Debian ships, with the plug-in in Xvfb: Audacity
  # (scripted through its mod-script-pipe module) and Qtractor on JACK's dummy
  # driver; the ALSA headers build the tests' stand-in for the sequencer Qtractor
  # needs, zlib reads the LV2 state Qtractor saves
  packages+=(audacity qtractor jackd2 libasound2-dev zlib1g-dev)
  # ---
fi

if [[ "${1:-}" == "--tests" ]]; then
  # --- the Windows installer (makensis), tested under Wine
  packages+=(nsis)
  # --- ARM64 Linux: Debian's cross compiler, the arm64 libraries the build links
  # (multiarch :arm64 packages, beside the native ones) and qemu-user, which runs
  # the arm64 tests with those libraries (and the engine on an emulated baseline
  # x86-64 CPU)
  packages+=(g++-aarch64-linux-gnu qemu-user
    libstdc++6:arm64 libcairo2-dev:arm64 libxcb1-dev:arm64 libx11-dev:arm64 libx11-xcb-dev:arm64
    libpugixml-dev:arm64 libxkbcommon-x11-dev:arm64 libsndfile1-dev:arm64 lv2-dev:arm64 libxcb-xtest0-dev:arm64
    libgtest-dev:arm64 libgmock-dev:arm64)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

# Packages of another architecture (name:arm64) need that architecture added to
# dpkg's list first.
foreign=()
for p in "${missing[@]}"; do
  if [[ $p == *:* ]]; then
    architecture=${p##*:}
    if ! dpkg --print-foreign-architectures | grep -qx "$architecture" && [[ " ${foreign[*]} " != *" $architecture "* ]]; then
      foreign+=("$architecture")
    fi
  fi
done

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  # A user's run asks for root only for the packages.
  if ! command -v sudo >/dev/null; then
    echo "setup: missing Debian packages; as root, run:" >&2
    for architecture in "${foreign[@]}"; do
      echo "  dpkg --add-architecture $architecture" >&2
    done
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
for architecture in "${foreign[@]}"; do
  echo "setup: adding the architecture $architecture"
  "${as_root[@]}" dpkg --add-architecture "$architecture"
done
echo "setup: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
