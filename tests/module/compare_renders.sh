#!/usr/bin/env bash
# velune-render.exe (Windows bundle, under Wine) against velune-render (Linux
# bundle) on the same 64-bit float input with the same settings. The outputs
# are 64-bit floats, so they show every difference of the engine's arithmetic.
# MinGW-w64's pow differs from glibc's by one unit in the last place for some
# arguments (its exp, sin and cos agree on the engine's arguments); the bound
# below holds what that leaves.
#   compare_renders.sh LINUX-VELUNE-RENDER WINDOWS-VELUNE-RENDER.exe renderwav.py
set -euo pipefail
linux_render=$1 windows_render=$2 wavtool=$3
readonly bound=1e-15   # measured under Wine 8: 5.3e-17 (-311 dB below the render's peak)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 "$wavtool" make "$work/in.wav"
settings=(--mix 70 --rvb-time 0.9 --predelay 35 --diffusion 80 --lpcut 9000 --level -3)
"$linux_render" "${settings[@]}" "$work/in.wav" "$work/linux.wav"
"$(dirname "$0")/../../scripts/wine-run.sh" "$windows_render" "${settings[@]}" "$work/in.wav" "$work/windows.wav"
python3 "$wavtool" compare "$work/linux.wav" "$work/windows.wav" "$bound"
