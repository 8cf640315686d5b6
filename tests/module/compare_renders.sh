#!/usr/bin/env bash
# velune-render.exe (Windows bundle, under Wine) against velune-render (Linux
# bundle), in every sample format both write; the output has its input's format.
#  - With Bypass on, the Windows render returns every input sample unchanged.
#  - With the same settings, the Windows render equals the Linux one. The settings
#    add 12 dB to a loud input, so that integer samples also clip.
# The engine's own arithmetic differs slightly: MinGW-w64's pow differs from
# glibc's by one unit in the last place for some arguments (its exp, sin and cos
# agree on the engine's arguments), which leaves up to 1.9e-15 in the 64-bit float
# render. Rounded to a format's samples, that difference can fall across a rounding
# boundary and give the neighbouring sample: in this test's renders that is
# expected in 0.13 samples at 32-bit PCM and 0.31 at 32-bit float (in 16- and
# 24-bit PCM in 2e-6 and 5e-4), and was measured in none. Those two formats may
# differ by one step in a couple of samples; a conversion fault differs in thousands.
#   compare_renders.sh LINUX-VELUNE-RENDER WINDOWS-VELUNE-RENDER.exe renderwav.py
set -euo pipefail
linux_render=$1 windows_render=$2 wavtool=$3

#        format  bound  samples that may be one step off
formats=("pcm16   0      0"
         "pcm24   0      0"
         "pcm32   0      2"
         "float32 0      2"
         "float64 1e-14  0")
settings=(--mix 70 --rvb-time 0.9 --predelay 35 --diffusion 80 --lpcut 9000 --level 12)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run_windows() { "$(dirname "$0")/../../scripts/wine-run.sh" "$windows_render" "$@"; }
for row in "${formats[@]}"; do
  read -r format bound rounded <<<"$row"
  echo "--- $format"
  python3 "$wavtool" make "$format" "$work/in.wav"
  run_windows --bypass "$work/in.wav" "$work/bypassed.wav"
  python3 "$wavtool" bypassed "$work/in.wav" "$work/bypassed.wav"
  "$linux_render" "${settings[@]}" "$work/in.wav" "$work/linux.wav"
  run_windows "${settings[@]}" "$work/in.wav" "$work/windows.wav"
  python3 "$wavtool" compare "$work/linux.wav" "$work/windows.wav" "$bound" "$rounded"
done
