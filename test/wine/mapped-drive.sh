#!/usr/bin/env bash
# Started from a mapped drive, the program takes the universal name from the
# network provider (WNetGetUniversalNameA), which Wine's mpr.dll never gives:
# a stand-in mpr.dll (test/wine/mpr) answers for drive V:, mapped to
# \\SRV3\Partage, and logs every call. The program takes mpr.dll from the
# system folder only: the stand-in takes the place of Wine's there while the
# program runs, and one beside the exe must never be loaded. One table row a case: how the
# provider answers the universal name, whether the drive's connection answers,
# the report, and the calls its log must and must not show.
#   unc             started from \\SRV3\Partage\Appli: the report every case compares with
#   universal name  the provider's answer, and no connection asked for
#   more data       ERROR_MORE_DATA with a size, then the answer in a buffer of that size
#   too long        ERROR_MORE_DATA with a size beyond the bound: not asked again, the connection instead
#   provider fails  an error (1222): the drive's connection plus the rest of the path
#   both fail       no universal form at all: the program takes itself for a local one
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
[[ -f ${SCRIPTED_MPR_DLL:-} ]] || wine_fail "--scripted-mpr <mpr.dll> is needed"
scenario_begin mapped-drive

system_mpr=$WINEPREFIX/drive_c/windows/system32/mpr.dll
cp "$system_mpr" "$WORK/wine-mpr.dll"
trap 'status=$?; cp "$WORK/wine-mpr.dll" "$system_mpr"; rm -f "$WINEPREFIX/dosdevices/v:"; (exit $status); wine_env_cleanup' EXIT
application='E:\Logiciels KVT'
make_program_folder "$WORK/srv3/Appli" "$GDS32_DLL" '[Dirs]' "Application=$application" 'Banques=E:\Banques'
# A planted copy beside the exe: its log would name the folder it was loaded from.
cp "$SCRIPTED_MPR_DLL" "$WORK/srv3/Appli/mpr.dll"
wine_share SRV3 Partage "$WORK/srv3"
ln -sfn unc/SRV3/Partage "$WINEPREFIX/dosdevices/v:"

write_report "$WORK/unc.txt" SRV3 "$application" 'E:\Banques' ok ok ok ok
crlf_file "$WORK/local.txt" $'Ex\xe9cution locale, test impossible' '' 'Fin'
export MPR_DRIVE=V: MPR_REMOTE='\\SRV3\Partage' MPR_LOG MPR_UNIVERSAL MPR_CONNECTION
MPR_LOG=$(windows_path "$WORK/mpr.log")
readonly exe_path='V:\Appli\tests.exe'

# name | exe | MPR_UNIVERSAL | MPR_CONNECTION | report | log lines that must be there, ";"-separated
# (fixed strings) | log lines that must not ("-" for none). Started from the
# share, the program loads no mpr.dll at all.
system_loaded='loaded from C:\windows\system32\mpr.dll'
cases=(
  "unc|\\\\SRV3\\Partage\\Appli\\tests.exe|answer|answer|unc.txt|-|WNetGet;loaded from"
  "universal name|$exe_path|answer|none|unc.txt|$system_loaded;WNetGetUniversalNameA $exe_path size=1024 -> 0|WNetGetConnectionA;-> 234"
  "more data|$exe_path|size:3000|none|unc.txt|$system_loaded;WNetGetUniversalNameA $exe_path size=1024 -> 234 needs=3000;WNetGetUniversalNameA $exe_path size=3000 -> 0|WNetGetConnectionA"
  "too long|$exe_path|size:70000|answer|unc.txt|$system_loaded;WNetGetUniversalNameA $exe_path size=1024 -> 234 needs=70000;WNetGetConnectionA V: -> 0|size=70000"
  "provider fails|$exe_path|fail:1222|answer|unc.txt|$system_loaded;WNetGetUniversalNameA $exe_path size=1024 -> 1222;WNetGetConnectionA V: -> 0|-"
  "both fail|$exe_path|fail:1222|none|local.txt|$system_loaded;WNetGetUniversalNameA $exe_path size=1024 -> 1222;WNetGetConnectionA V: -> 2250|-"
)

saved_overrides=$WINEDLLOVERRIDES
for row in "${cases[@]}"; do
  IFS='|' read -r name exe MPR_UNIVERSAL MPR_CONNECTION report present absent <<<"$row"
  echo "case: $name"
  : >"$WORK/mpr.log"
  use_fake_client
  cp "$SCRIPTED_MPR_DLL" "$system_mpr"
  export WINEDLLOVERRIDES="$saved_overrides;mpr=n,b"
  start_program "tests-${name// /-}" "$MAIN_CAPTION" "$exe"
  export WINEDLLOVERRIDES=$saved_overrides
  inspect alt-key "$MAIN_CAPTION" t
  expect_memo "$MAIN_CAPTION" "$WORK/$report" "$name: the report"
  inspect alt-key "$MAIN_CAPTION" q
  expect_exit 0
  cp "$WORK/wine-mpr.dll" "$system_mpr"
  tr -d '\r' <"$WORK/mpr.log" >"$WORK/mpr-${name// /-}.log"
  ! LC_ALL=C grep -qiF 'Appli\mpr.dll' "$WORK/mpr-${name// /-}.log" || fail "$name: the mpr.dll beside the exe was loaded"
  if [[ $name != unc ]]; then
    LC_ALL=C grep -q '^WNetGetUniversalNameA' "$WORK/mpr-${name// /-}.log" ||
      fail "$name: the stand-in mpr.dll was not called (not loaded?)"
  fi
  IFS=';' read -r -a lines <<<"$present"
  for line in "${lines[@]}"; do
    [[ $line == - ]] || LC_ALL=C grep -qxF -- "$line" "$WORK/mpr-${name// /-}.log" ||
      fail "$name: no \"$line\" in the provider's log: $(cat "$WORK/mpr-${name// /-}.log")"
  done
  IFS=';' read -r -a lines <<<"$absent"
  for line in "${lines[@]}"; do
    [[ $line == - ]] || ! LC_ALL=C grep -qF -- "$line" "$WORK/mpr-${name// /-}.log" ||
      fail "$name: \"$line\" in the provider's log: $(cat "$WORK/mpr-${name// /-}.log")"
  done
done
scenario_passed
