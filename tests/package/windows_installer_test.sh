#!/usr/bin/env bash
# The Windows installer under Wine, in the fresh prefix of the Wine session
# (scripts/wine-session.sh): a silent install puts every file in place, registers
# the uninstaller and leaves a VST 3 bundle and a CLAP plug-in that pass their
# tests; a silent uninstall removes exactly what was installed and leaves a user's
# own preset beside the factory presets untouched.
#   windows_installer_test.sh SETUP.exe STAGE BUNDLE-TEST.exe CLAP-TEST.exe WINE-RUN
# STAGE is the folder the installer was made from (cmake/WindowsPackages.cmake).
set -euo pipefail
setup=$1 stage=$2 bundle_test=$3 clap_test=$4 wine_run=$5
[[ -n ${WINEPREFIX:-} ]] || { echo "run inside scripts/wine-session.sh" >&2; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }
drive_c=$WINEPREFIX/drive_c
bundle_folder='C:\Program Files\Common Files\VST3\Olvana_Velune.vst3'
bundle="$drive_c/Program Files/Common Files/VST3/Olvana_Velune.vst3"
clap_module='C:\Program Files\Common Files\CLAP\Olvana_Velune\Olvana_Velune.clap'
clap="$drive_c/Program Files/Common Files/CLAP/Olvana_Velune"
presets="$drive_c/ProgramData/VST3 Presets/Olvana Soft/Olvana Velune"
program_folder="$drive_c/Program Files/Olvana Soft"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Olvana Velune'

# Waits for a condition, polling, for at most five minutes: what it waits for
# comes in well under a second on a quiet machine, but Wine may be slow to start
# programs on a busy one.
wait_for() {
  local deadline=$((SECONDS + 300))
  until eval "$1"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.2
  done
}
registry_value() { # NAME: the value's data as `reg query` prints it
  "$wine_run" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

[[ ! -e $bundle && ! -e $clap && ! -e $presets ]] || fail "the prefix is not fresh: the plug-in is there already"
grep -qa 'level="requireAdministrator"' "$setup" || fail "the installer does not ask for administrator rights"

# --- install
"$wine_run" "$setup" /S || fail "the silent install failed ($?)"
diff -r "$stage/Olvana_Velune.vst3" "$bundle" || fail "the installed bundle differs from the staged one"
diff -r "$stage/CLAP/Olvana_Velune" "$clap" || fail "the installed CLAP plug-in differs from the staged one"
diff -r "$stage/Presets" "$presets" || fail "the installed presets differ from the factory presets"
uninstaller="$program_folder/Olvana Velune/Uninstall.exe"
[[ -f $uninstaller ]] || fail "no uninstaller at $uninstaller"
echo "installed: $(find "$bundle" "$clap" "$presets" -type f | wc -l) files and the uninstaller"

declare -A expected=(
  [DisplayName]='Olvana Velune'
  [Publisher]='Olvana Soft'
  [UninstallString]='"C:\Program Files\Olvana Soft\Olvana Velune\Uninstall.exe"'
  [QuietUninstallString]='"C:\Program Files\Olvana Soft\Olvana Velune\Uninstall.exe" /S'
  [InstallLocation]='C:\Program Files\Olvana Soft\Olvana Velune'
  [NoModify]=0x1
  [NoRepair]=0x1
)
for name in "${!expected[@]}"; do
  value=$(registry_value "$name")
  [[ $value == "${expected[$name]}" ]] || fail "$name is '$value', expected '${expected[$name]}'"
done
version=$(registry_value DisplayVersion)
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "DisplayVersion is '$version'"
size=$(($(registry_value EstimatedSize)))  # reg prints a DWORD in hexadecimal
# The installed files' size in KiB, which NSIS rounds up file by file.
read -r installed_bytes installed_files < <(find "$bundle" "$clap" "$presets" -type f -printf '%s\n' |
  awk '{ s += $1; n += 1 } END { print s, n }')
installed_kib=$(((installed_bytes + 1023) / 1024))
((size >= installed_kib && size <= installed_kib + installed_files)) ||
  fail "EstimatedSize is $size KiB for $installed_kib KiB in $installed_files files"
echo "registered under Apps & features: version $version, $((size)) KiB"

VELUNE_TEST_BUNDLE=$bundle_folder "$wine_run" "$bundle_test" --gtest_brief=1 ||
  fail "the installed bundle fails the bundle tests"
VELUNE_TEST_CLAP=$clap_module "$wine_run" "$clap_test" --gtest_brief=1 \
  --gtest_filter='ClapScan.*:ClapPresets.*:ClapRender.MidBlock*' ||
  fail "the installed CLAP plug-in fails the CLAP tests"

# --- a preset of the user's own beside the factory presets; the test takes it
# away again at the end, with the folders the uninstaller left for it, so that
# the prefix is fresh for another run
own="$presets/My Own Swell.vstpreset"
trap 'rm -f "$own" && rmdir -p --ignore-fail-on-non-empty "$presets" 2>/dev/null' EXIT
cp "$(find "$stage/Presets" -name '*.vstpreset' | head -n 1)" "$own"
echo "a user's own preset" >>"$own"
own_sum=$(sha256sum <"$own")

# --- uninstall, as Apps & features' silent command does it. The uninstaller
# runs on from a copy of itself after the command that started it has returned;
# removing its registry key is the last thing it does, so once the key is gone
# everything else is done.
"$wine_run" "$uninstaller" /S || fail "the silent uninstall failed ($?)"
wait_for '! "$wine_run" reg query "$key" >/dev/null 2>&1' || fail "the uninstaller left $key"
[[ ! -e $uninstaller && ! -e $bundle && ! -e $clap ]] || fail "the uninstaller left the bundle, the CLAP plug-in or itself"
[[ ! -e $program_folder ]] || fail "the uninstaller left $program_folder"
while IFS= read -r -d '' preset; do
  [[ ! -e "$presets/$(basename "$preset")" ]] || fail "the factory preset $(basename "$preset") is still there"
done < <(find "$stage/Presets" -type f -print0)
[[ -f $own && $(sha256sum <"$own") == "$own_sum" ]] || fail "the user's own preset was touched"
[[ $(find "$presets" -type f | wc -l) -eq 1 ]] || fail "more than the user's preset is left in $presets"
[[ -d "$drive_c/Program Files/Common Files/VST3" ]] || fail "the uninstaller removed the shared VST3 folder"
[[ -d "$drive_c/Program Files/Common Files/CLAP" ]] || fail "the uninstaller removed the shared CLAP folder"
echo "uninstalled: nothing of the plug-in left; the user's own preset is untouched"
