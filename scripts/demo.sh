#!/usr/bin/env bash
# Sets everything up, builds the plug-in bundles, installs them and the factory
# presets for this user (~/.vst3 and ~/.lv2) and renders a demo sound through the
# VST 3 one.
#   scripts/demo.sh [OUT.wav]      default: out/velune-demo.wav
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELUNE_BUILD_TESTS=OFF -DVELUNE_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j2
cmake --install build/release --component bundle >/dev/null
cmake --install build/release --component lv2 >/dev/null
cmake --install build/release --component presets >/dev/null

out="${1:-out/velune-demo.wav}"
mkdir -p "$(dirname "$out")"
build/release/tools/velune-render/velune-render --plugin "$HOME/.vst3/Olvana_Velune.vst3" "$out"
echo "demo: wrote $out (bundles installed in $HOME/.vst3/Olvana_Velune.vst3 and $HOME/.lv2/olvana-velune.lv2, presets in $HOME/.vst3/presets)"
