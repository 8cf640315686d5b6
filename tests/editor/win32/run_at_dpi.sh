#!/usr/bin/env bash
# Runs a Windows test program in the current Wine session with Windows' system
# DPI set to DPI (the user's LogPixels), and sets it back afterwards. The
# program sees the DPI in VELUNE_EXPECTED_DPI.
#   run_at_dpi.sh WINE-RUN DPI PROGRAM [ARGUMENTS...]
set -euo pipefail
run=$1 dpi=$2
shift 2
key='HKCU\Control Panel\Desktop'
"$run" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
trap '"$run" reg delete "$key" /v LogPixels /f >/dev/null 2>&1 || true' EXIT
VELUNE_EXPECTED_DPI=$dpi "$run" "$@"
