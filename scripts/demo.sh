#!/usr/bin/env bash
# Sets everything up, builds the plug-in bundles (in build/demo), installs them
# with the factory presets and renders a demo sound through the installed VST 3
# bundle.
#   scripts/demo.sh [OUT.wav]      default: out/velune-demo.wav
# Who runs it decides where the plug-in goes:
#   a user                 ~/.vst3, ~/.lv2, ~/.clap and ~/.vst3/presets of that user
#                          (sudo is asked for only to install missing Debian packages)
#   root through sudo      the same folders of the user who called sudo, owned by that user
#   root                   /usr/lib/vst3, /usr/lib/lv2, /usr/lib/clap and
#                          /usr/share/vst3/presets, where every user's host looks
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
source scripts/build-options.sh

presets_below=".vst3/presets/Olvana Soft/Olvana Velune"
if [[ $(id -u) -ne 0 ]]; then
  owner=$(id -un) home=$HOME
elif [[ -n ${SUDO_USER:-} && $SUDO_USER != root ]]; then
  owner=$SUDO_USER home=$(getent passwd "$SUDO_USER" | cut -d: -f6)
else
  owner= home=
fi
if [[ -n $owner ]]; then
  vst3_dir=$home/.vst3 lv2_dir=$home/.lv2 clap_dir=$home/.clap preset_dir=$home/$presets_below
  install_options=(-DVELUNE_VST3_INSTALL_DIR= -DVELUNE_LV2_INSTALL_DIR= -DVELUNE_CLAP_INSTALL_DIR=
    -DVELUNE_PRESET_INSTALL_DIR=)
else
  vst3_dir=/usr/lib/vst3 lv2_dir=/usr/lib/lv2 clap_dir=/usr/lib/clap preset_dir="/usr/share/${presets_below#.}"
  install_options=(-DVELUNE_VST3_INSTALL_DIR="$vst3_dir" -DVELUNE_LV2_INSTALL_DIR="$lv2_dir"
    -DVELUNE_CLAP_INSTALL_DIR="$clap_dir" -DVELUNE_PRESET_INSTALL_DIR="$preset_dir")
fi

out="${1:-out/velune-demo.wav}"
# The folders this run makes, which belong to the user when root makes them for one.
new_folders=()
for folder in "$vst3_dir" "$home/.vst3/presets" "$home/.vst3/presets/Olvana Soft" "$preset_dir" "$lv2_dir" \
              "$clap_dir" "$(dirname "$out")"; do
  [[ -e $folder ]] || new_folders+=("$folder")
done

tree=build/demo
cmake -S . -B "$tree" "${demo_options[@]}" "${install_options[@]}" >/dev/null
cmake --build "$tree" -j2
for component in bundle lv2 clap presets; do
  HOME=${home:-$HOME} cmake --install "$tree" --component "$component" >/dev/null
done
mkdir -p "$(dirname "$out")"
"$tree/tools/velune-render/velune-render" --plugin "$vst3_dir/Olvana_Velune.vst3" "$out"

for_whom="for every user"
if [[ -n $owner ]]; then
  for_whom="for $owner"
fi
if [[ $(id -u) -eq 0 && -n $owner ]]; then
  group=$(id -gn "$owner")
  chown -R "$owner:$group" "$vst3_dir/Olvana_Velune.vst3" "$lv2_dir/olvana-velune.lv2" \
    "$clap_dir/Olvana_Velune" "$out"
  for preset in resource/presets/*.vstpreset; do
    chown "$owner:$group" "$preset_dir/$(basename "$preset")"
  done
  for folder in "${new_folders[@]}"; do
    if [[ -d $folder ]]; then chown "$owner:$group" "$folder"; fi
  done
fi
echo "demo: installed $for_whom: the VST 3 bundle in $vst3_dir, the LV2 bundle in $lv2_dir," \
  "the CLAP plug-in in $clap_dir, the presets in $preset_dir; wrote $out"
