#!/usr/bin/env bash
# Runs a Windows program under Wine (64-bit): the cross-compiling emulator of
# the Windows build. Inside scripts/wine-session.sh it uses that session's
# prefix, display and wineserver; called on its own it makes a session of its
# own for the one program.
#   scripts/wine-run.sh build/windows/tools/velune-render/velune-render.exe --help
set -euo pipefail
if [[ -z ${VELUNE_WINE_SESSION:-} ]]; then
  exec "$(dirname "$0")/wine-session.sh" "$0" "$@"
fi
# C.UTF-8: see scripts/wine-session.sh
exec env LC_ALL=C.UTF-8 /usr/lib/wine/wine64 "$@"
