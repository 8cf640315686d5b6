#!/usr/bin/env bash
# Loads the built bundle in Debian's Ardour 7, a real third-party VST 3 host.
#   run_ardour_test.sh scanner MODULE   Ardour's scanner finds and indexes the plug-in
#   run_ardour_test.sh session MODULE   headless sessions insert, set, render, save,
#                                       reload and render again (see README.md)
#   run_ardour_test.sh preset MODULE    with the factory presets installed where VST 3
#                                       hosts look, a session lists and loads them by name
# MODULE is Olvana_Velune.vst3/Contents/x86_64-linux/Olvana_Velune.so in the build tree.
set -euo pipefail

mode=${1:?usage: run_ardour_test.sh scanner|session|preset MODULE}
module=${2:?usage: run_ardour_test.sh scanner|session|preset MODULE}
here=$(cd "$(dirname "$0")" && pwd)
[[ -f $module ]] || { echo "FAIL: no module $module; build the velune_bundle target first" >&2; exit 1; }
module=$(realpath "$module")  # Ardour takes absolute paths only
bundle=$(dirname "$(dirname "$(dirname "$module")")")
ardour_lib=/usr/lib/ardour7
tries=4  # Ardour 7.3 sometimes corrupts its heap around an export and aborts

fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -x $ardour_lib/ardour-vst3-scanner ]] && command -v ardour7-lua >/dev/null ||
  fail "Ardour 7 is not installed; run scripts/setup.sh --tests"

# A fresh home: Ardour honours VST3_PATH there and keeps its caches and
# configuration inside. VST3_PATH is the folder that holds the bundle.
work=$(mktemp -d "${TMPDIR:-/tmp}/velune-ardour.XXXXXX")
trap 'if (($? == 0)); then rm -rf "$work"; else echo "kept $work for a look" >&2; fi' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export VST3_PATH=$(dirname "$bundle")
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
# tried again after PREPARE; a script that fails its own checks is not.
retries=0
run_session() {
  local prepare=$1 script=$2; shift 2
  local log=$work/${script%.lua}.log try status
  for ((try = 1; try <= tries; try++)); do
    "$prepare"
    status=0
    timeout -k 10 120 ardour7-lua "$here/$script" "$@" >"$log" 2>&1 || status=$?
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

scan
case $mode in
scanner)
  check_scanner_cache
  ;;
session)
  run_session start_afresh create_and_render.lua \
    "$session" "$work" "$module" "python3 $(printf %q "$here/wavtool.py") fill"
  python3 "$here/wavtool.py" check "$work/first.wav"
  cp -a "$session" "$saved"  # loading saves again: every reload try starts from this
  run_session restore_saved reload_and_render.lua "$session" "$work" "$module"
  python3 "$here/wavtool.py" check "$work/second.wav"
  python3 "$here/wavtool.py" compare "$work/first.wav" "$work/second.wav"
  echo "Ardour sessions passed with $retries retried runs"
  ;;
preset)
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
