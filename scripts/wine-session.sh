#!/usr/bin/env bash
# Runs a command (e.g. ctest) in one Wine session: a fresh Wine prefix in a
# temporary folder, an Xvfb display for the windows the Windows tests open,
# and one wineserver kept alive for all the Windows programs the command
# starts (scripts/wine-run.sh), so Wine starts up once. Everything is shut
# down and removed afterwards; the command's exit code is passed on.
#   scripts/wine-session.sh ctest --test-dir build/windows
set -euo pipefail

session=$(mktemp -d "${TMPDIR:-/tmp}/velune-wine.XXXXXX")
xvfb_pid=
cleanup() {
  WINEPREFIX="$session/prefix" wineserver -k 2>/dev/null || true
  WINEPREFIX="$session/prefix" wineserver -w 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$session"
}
trap cleanup EXIT

# A display of our own; Xvfb writes its number once it listens.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 120 -u "$display_fd" display_number || { echo "wine-session: Xvfb did not start" >&2; exit 1; }
exec {display_fd}<&-

export DISPLAY=":$display_number"
export WINEPREFIX="$session/prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="   # no Mono or Gecko installers
export VELUNE_WINE_SESSION=1
mkdir -p "$WINEPREFIX"
# Wine maps file names through the locale: without a UTF-8 one (LANG unset, the
# POSIX locale) it cannot make a folder with a non-ASCII name. C.UTF-8 is always
# there on Debian; it is set for Wine alone (here and in scripts/wine-run.sh).
LC_ALL=C.UTF-8 wineserver -p   # persistent until cleanup
# A new prefix takes a while to set up: once here, not in the first test.
LC_ALL=C.UTF-8 /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
"$@"
