#!/usr/bin/env bash
# The LV2 bundle's Turtle files against LV2's schemas (the Turtle files of
# Debian's lv2-dev) and the external UI extension's vocabulary (external-ui.ttl
# beside this script) with sord_validate (package sordi): no error, no warning.
#   validate_turtle.sh BUNDLE-DIR
set -euo pipefail
bundle=$1
mapfile -t schemas < <(dpkg-query -L "lv2-dev:$(dpkg --print-architecture)" | grep '\.ttl$')
((${#schemas[@]} > 0)) || { echo "no LV2 schemas: is lv2-dev installed?" >&2; exit 1; }
schemas+=("$(dirname "$0")/external-ui.ttl")
shopt -s nullglob
described=("$bundle"/*.ttl)
((${#described[@]} > 0)) || { echo "no Turtle files in $bundle" >&2; exit 1; }
status=0
report=$(sord_validate "${schemas[@]}" "${described[@]}" 2>&1) || status=$?
echo "$report"
if ((status != 0)) || grep -qE '^(error|warning)' <<<"$report"; then
  echo "FAIL: sord_validate finds faults in ${described[*]}" >&2
  exit 1
fi
