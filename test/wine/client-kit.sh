#!/usr/bin/env bash
# The client as a Firebird kit lays it out (the stand-in kit, --kit: gds32.dll
# with fbclient.dll beside it, firebird.conf and firebird.msg, plugins\chacha.dll
# importing fbclient.dll). At each attach it takes its root from its own
# module path, reads both files there and loads its plugin by full path with
# LOAD_WITH_ALTERED_SEARCH_PATH; when the plugin cannot be loaded, the attach
# fails in the kit's words. Each placement: the program started from
# \\127.0.0.1\Kit\Appli (the share's through K:), a run of four successes,
# the plugin bound to the kit's own fbclient.dll, Alt+Q.
#   system  the kit in the system folder (System32; SysWOW64 for the 32-bit
#           program), with nothing beside the program
#   path    the kit in a Firebird folder on PATH, a copy of the planted DLL
#           beside the program as fbclient.dll (never loaded)
#   share   the kit beside the program on the share, started through the
#           network drive K: of that share: Wine names a DLL loaded from a
#           UNC path "UNC\..." to itself (GetModuleFileName), where a kit
#           takes its root from, and Windows gives the path as it was loaded.
#           Wine would find fbclient.dll beside the program anyway; Windows
#           does not, once the process's default folders are set
#   incomplete  the kit on PATH without its fbclient.dll: the plugin cannot be
#           loaded (error 126), and each attempt fails with the kit's
#           "Module <root>plugins\chacha.dll exists but can not be loaded"
# and where the fbclient.dll beside the client must never load (the planted
# DLL in its place logs any load), each on PATH with four successes:
#   old     a 2.5-like client (the fake gds32.dll: no fb_get_master_interface),
#           a plugins\ folder beside it all the same
#   no-plugins  the kit without its plugins\ folder (its firebird.conf names
#           no plugin)
# and where the kit's fbclient.dll path would reach MAX_PATH (260) while its
# gds32.dll's does not:
#   long    the start-up box names that fbclient.dll and error 206
#           (ERROR_FILENAME_EXCED_RANGE): the kit could not use it there, as it
#           takes its root in a MAX_PATH buffer and loads its plugins by
#           longer paths still
# The 32-bit program (--program-bits 32) runs the path placement only: each
# of its starts takes minutes.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
[[ -d ${KIT_DIR:-} && -f $KIT_DIR/gds32.dll && -f $KIT_DIR/plugins/chacha.dll ]] ||
  wine_fail "--kit <the stand-in kit's folder> is needed"
scenario_begin client-kit

if ((SCENARIO_PROGRAM_BITS == 32)); then
  placements=(path)
  system_dir=$WINEPREFIX/drive_c/windows/syswow64
else
  [[ -f ${PLANTED_DLL:-} ]] || wine_fail "--planted-dll is needed"
  placements=(system path share incomplete old no-plugins long)
  system_dir=$WINEPREFIX/drive_c/windows/system32
fi
readonly KIT_FILES=(gds32.dll fbclient.dll firebird.conf firebird.msg plugins)
for file in "${KIT_FILES[@]}"; do
  [[ ! -e $system_dir/$file ]] || fail "$system_dir/$file exists: the prefix is not as the cases need it"
done
client_kit_cleanup() {
  local status=$? file
  for file in "${KIT_FILES[@]}"; do rm -rf "${system_dir:?}/$file"; done
  rm -f "$WINEPREFIX/dosdevices/k:"
  (exit "$status")
  wine_env_cleanup
}
trap client_kit_cleanup EXIT

share=$WORK/share
wine_share 127.0.0.1 Kit "$share"
if [[ " ${placements[*]} " == *" share "* ]]; then
  wine_network_drive k 127.0.0.1 Kit
  wine_server_restart # the mount manager learns of the drive at its start
fi
standard_report "$WORK/good.txt" ok ok ok ok
export PLANTED_LOG
PLANTED_LOG=$(windows_path "$WORK/planted.log")

# place_kit <folder>: the kit's files copied there.
place_kit() {
  mkdir -p "$1"
  cp -r "$KIT_DIR/gds32.dll" "$KIT_DIR/fbclient.dll" "$KIT_DIR/firebird.conf" "$KIT_DIR/firebird.msg" \
    "$KIT_DIR/plugins" "$1/"
}

for placement in "${placements[@]}"; do
  echo "case: $placement"
  rm -rf "$share/Appli" "$WORK/Firebird"
  make_program_folder "$share/Appli" none "${STANDARD_REP_INI[@]}"
  WINEPATH=
  exe='\\127.0.0.1\Kit\Appli\tests.exe'
  case $placement in
    system)
      place_kit "$system_dir"
      root='C:\windows\system32'\\
      ;;
    path | incomplete)
      place_kit "$WORK/Firebird"
      root="$(windows_path "$WORK/Firebird")\\"
      WINEPATH=${root%\\}
      [[ -z ${PLANTED_DLL:-} ]] || cp "$PLANTED_DLL" "$share/Appli/fbclient.dll"
      ;;
    share)
      place_kit "$share/Appli"
      exe='K:\Appli\tests.exe'
      root='K:\Appli'\\
      ;;
    old | no-plugins)
      place_kit "$WORK/Firebird"
      root="$(windows_path "$WORK/Firebird")\\"
      WINEPATH=${root%\\}
      cp "$PLANTED_DLL" "$WORK/Firebird/fbclient.dll"
      if [[ $placement == old ]]; then
        cp "$GDS32_DLL" "$WORK/Firebird/gds32.dll"
      else
        rm -r "$WORK/Firebird/plugins"
        printf '# no plugin\r\n' >"$WORK/Firebird/firebird.conf"
      fi
      ;;
    long)
      # A folder of 248 characters as Windows names it: gds32.dll's path 258
      # long, fbclient.dll's 261.
      folder=$WORK/Firebird
      while (($(windows_path "$folder" | wc -c) - 1 < 248 - 10)); do folder=$folder/dossier; done
      padding=$((248 - $(windows_path "$folder" | wc -c)))
      folder=$folder/$(printf 'x%.0s' $(seq 1 "$padding"))
      place_kit "$folder"
      expect_equal "the long folder's length" 248 "$(($(windows_path "$folder" | wc -c) - 1))"
      WINEPATH=$(windows_path "$folder")
      : >"$WORK/planted.log"
      use_fake_client
      WINEPATH=$WINEPATH check_startup_failure long "$exe"
      if ! grep -qaF "$(windows_path "$folder")\fbclient.dll ne peut pas" "$WORK/long.box" ||
        ! grep -qaF "(erreur 206)" "$WORK/long.box"; then
        fail "long: the start-up box names no fbclient.dll and error 206: $(readable "$WORK/long.box")"
      fi
      continue
      ;;
  esac
  report=$WORK/good.txt
  bound=" its fbclient=${root}fbclient.dll"
  if [[ $placement == incomplete ]]; then
    rm "$WORK/Firebird/fbclient.dll"
    failure="Module ${root}plugins\\chacha.dll exists but can not be loaded"
    standard_report "$WORK/incomplete.txt" "$failure" "$failure" "$failure" "$failure"
    report=$WORK/incomplete.txt
    bound=" error=126"
  fi
  : >"$WORK/planted.log"
  use_fake_client
  WINEPATH=$WINEPATH start_program "$placement" "$MAIN_CAPTION" "$exe"
  inspect alt-key "$MAIN_CAPTION" t
  expect_memo "$MAIN_CAPTION" "$report" "$placement: the report"
  inspect close "$MAIN_CAPTION"
  expect_exit 0
  # The kit's lines, letter case aside (the system keeps a path's as it was given).
  { LC_ALL=C grep -a '^kit ' "$FAKE_LOG" || true; } | tr '[:upper:]' '[:lower:]' | sort -u >"$WORK/$placement.kit"
  case $placement in
    old) expected_kit= ;;
    no-plugins) expected_kit="kit root=${root}" ;;
    *) expected_kit="kit root=${root} plugin=${root}plugins\\chacha.dll${bound}" ;;
  esac
  if [[ -n $expected_kit ]]; then printf '%s\n' "$expected_kit"; fi | tr '[:upper:]' '[:lower:]' >"$WORK/$placement.expected"
  if ! cmp -s "$WORK/$placement.expected" "$WORK/$placement.kit"; then
    diff "$WORK/$placement.expected" "$WORK/$placement.kit" >&2 || true
    fail "$placement: the kit's own work at attach differs from the expected"
  fi
  [[ ! -s $WORK/planted.log ]] || fail "$placement: the planted DLL was loaded: $(cat "$WORK/planted.log")"
  if [[ $placement == system ]]; then
    for file in "${KIT_FILES[@]}"; do rm -rf "${system_dir:?}/$file"; done
  fi
done
scenario_passed
