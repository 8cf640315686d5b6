#!/usr/bin/env bash
# Loads the built bundle in Debian's Ardour 7, a real third-party VST 3 and LV2 host.
#   run_ardour_test.sh scanner MODULE       Ardour's scanner finds and indexes the plug-in
#   run_ardour_test.sh session MODULE       headless sessions insert, set, render, save,
#                                           reload and render again (see README.md)
#   run_ardour_test.sh lv2-session MODULE DESCRIBE
#                                           the same sessions with the LV2 version, which
#                                           also loads a factory preset made by DESCRIBE
#   run_ardour_test.sh preset MODULE        with the factory presets installed where VST 3
#                                           hosts look, a session lists and loads them by name
# MODULE is Olvana_Velune.vst3/Contents/x86_64-linux/Olvana_Velune.so in the build tree, or
# for lv2-session olvana-velune.lv2/olvana-velune.so; DESCRIBE is velune-lv2-describe.
# VELUNE_TEST_TIMEOUT (seconds, default 600) is the time the whole run may take: the test's
# time-out in ctest. Retries stop early enough for the run to report within it.
set -euo pipefail

usage="usage: run_ardour_test.sh scanner|session|lv2-session|preset MODULE [DESCRIBE]"
mode=${1:?$usage}
module=${2:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
[[ -f $module ]] || { echo "FAIL: no module $module; build the plug-in first" >&2; exit 1; }
module=$(realpath "$module")  # Ardour takes absolute paths only
if [[ $mode == lv2-session ]]; then
  bundle=$(dirname "$module")
  format=LV2
else
  bundle=$(dirname "$(dirname "$(dirname "$module")")")
  format=VST3
fi
ardour_lib=/usr/lib/ardour7
tries=4  # Ardour 7.3 sometimes corrupts its heap around an export and aborts
session_limit=120  # seconds for one Ardour session; a few seconds when all goes well
# Every try ends before this point, leaving time for the checks after the last session.
deadline=$((SECONDS + ${VELUNE_TEST_TIMEOUT:-600} - 30))

fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -x $ardour_lib/ardour-vst3-scanner ]] && command -v ardour7-lua >/dev/null ||
  fail "Ardour 7 is not installed; run scripts/setup.sh --tests"

# A fresh home: Ardour honours VST3_PATH and LV2_PATH there and keeps its caches
# and configuration inside. Each path is the folder that holds the bundle, so
# no other copy of the plug-in (~/.lv2, /usr/lib/lv2) can stand in for it.
work=$(mktemp -d "${TMPDIR:-/tmp}/velune-ardour.XXXXXX")
trap 'if (($? == 0)); then rm -rf "$work"; else echo "kept $work for a look" >&2; fi' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export VST3_PATH=$(dirname "$bundle") LV2_PATH=$(dirname "$bundle")
mkdir -p "$XDG_CONFIG_HOME/ardour7/export"
cp "$here"/export/* "$XDG_CONFIG_HOME/ardour7/export/"

# The scanner writes the cache that Ardour's sessions read. It answers 0 even
# when a module does not load, so its report is what counts.
scan() {
  LD_LIBRARY_PATH=$ardour_lib "$ardour_lib/ardour-vst3-scanner" -f -v "$bundle" >"$work/scan.log" 2>&1 ||
    { cat "$work/scan.log"; fail "the scanner failed"; }
  grep -qx '\[Info\]: Found Plugin: Olvana Velune' "$work/scan.log" ||
    { cat "$work/scan.log"; fail "the scanner did not find Olvana Velune"; }
}

check_scanner_cache() {
  local caches=("$XDG_CACHE_HOME"/ardour7/vst/*.v3i)
  [[ ${#caches[@]} -eq 1 && -f ${caches[0]} ]] || fail "expected one scanner cache file"
  cat "${caches[0]}"
  local expected=(
    "bundle=\"$bundle\"" "module=\"$module\""
    'name="Olvana Velune"' 'vendor="Olvana Soft"' 'category="Fx|Reverb"'
    'version="1.1.0.0"' 'sdk-version="VST 3.7.3"' 'n_inputs="2"' 'n_outputs="2"'
  )
  local attribute
  for attribute in "${expected[@]}"; do
    grep -qF -- "$attribute" "${caches[0]}" || fail "the scanner cache lacks $attribute"
  done
  echo "the scanner found Olvana Velune by Olvana Soft, Fx|Reverb, stereo in and out"
}

# run_session PREPARE SCRIPT ARG...: runs PREPARE, then a headless Ardour
# session script. A run that Ardour aborted (killed by a signal) or that hung is
# tried again after PREPARE, while time is left; a script that fails its own
# checks is not.
retries=0
run_session() {
  local prepare=$1 script=$2; shift 2
  local log=$work/${script%.lua}.log try status limit
  for ((try = 1; try <= tries; try++)); do
    # a try gets its full time or, near the deadline, what is left (TERM, then KILL 10 s later)
    limit=$((deadline - SECONDS - 10))
    ((limit > session_limit)) && limit=$session_limit
    ((limit >= 20)) || fail "no time left for try $try of $script within ${VELUNE_TEST_TIMEOUT:-600} s"
    "$prepare"
    status=0
    timeout -k 10 "$limit" ardour7-lua "$here/$script" "$@" >"$log" 2>&1 || status=$?
    if ((status == 0)) && grep -q '^velune: ' "$log"; then
      cat "$log"
      return 0
    fi
    if ((status != 124 && status < 128)); then
      cat "$log"
      fail "$script failed (exit status $status)"
    fi
    echo "Ardour aborted or hung in $script (exit status $status, try $try of $tries):"
    tail -n 3 "$log"
    retries=$((retries + 1))
  done
  fail "Ardour aborted in $script on every one of $tries tries"
}

session=$work/session
saved=$work/saved-session
start_afresh() { rm -rf "$session" "$work/first.wav"; }
restore_saved() { rm -rf "$session" "$work/second.wav" && cp -a "$saved" "$session"; }

# The LV2 sessions load a copy of the bundle with one factory preset, made by
# the build's generator from a VST 3 preset file.
add_lv2_preset() {
  local describe=${1:?$usage}
  python3 "$here/lv2preset.py" write "$work/Velune Test.vstpreset"
  mkdir "$work/lv2"
  cp -a "$bundle" "$work/lv2/"
  bundle=$work/lv2/$(basename "$bundle")
  "$describe" "$bundle" "$work/Velune Test.vstpreset"
  export LV2_PATH=$work/lv2
}

# The LV2 version keeps its own state beside the session's port values: the
# saved session must hold it, with the preset's reserved value.
check_lv2_state() {
  python3 "$here/lv2preset.py" check "$saved"
  echo "the saved session holds the LV2 plug-in's state"
}

sessions() {
  run_session start_afresh create_and_render.lua \
    "$session" "$work" "$module" "python3 $(printf %q "$here/wavtool.py") fill" "$format"
  python3 "$here/wavtool.py" check "$work/first.wav"
  cp -a "$session" "$saved"  # loading saves again: every reload try starts from this
  if [[ $format == LV2 ]]; then check_lv2_state; fi
  run_session restore_saved reload_and_render.lua "$session" "$work" "$module" "$format"
  python3 "$here/wavtool.py" check "$work/second.wav"
  python3 "$here/wavtool.py" compare "$work/first.wav" "$work/second.wav"
  echo "Ardour sessions ($format) passed with $retries retried runs"
}

case $mode in
scanner)
  scan
  check_scanner_cache
  ;;
session)
  scan
  sessions
  ;;
lv2-session)
  add_lv2_preset "${3:-}"
  sessions
  ;;
preset)
  scan
  presets="$HOME/.vst3/presets/Olvana Soft/Olvana Velune"
  mkdir -p "$presets"
  cp "$here"/../../resource/presets/*.vstpreset "$presets/"
  names=()
  for file in "$presets"/*.vstpreset; do names+=("$(basename "$file" .vstpreset)"); done
  run_session start_afresh load_preset.lua "$session" "$module" "${names[@]}"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
