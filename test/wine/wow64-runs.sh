#!/usr/bin/env bash
# The i686 program under WoW64 (--program-bits 32), one start for all its runs
# (each start of a 32-bit program costs over a minute here). Started from the
# share \\127.0.0.1\Partage\Appli; the clients and settings are those of a
# 64-bit workstation where the 32-bit build is the right one:
#   clients   a 64-bit gds32.dll beside the exe (passed over), a 64-bit decoy in
#             System32 and the 32-bit client in SysWOW64: the program names
#             System32 and the system sends it to SysWOW64, whose client it loads
#   settings  the system identity in the machine's key of the 64-bit registry
#             view, its password protected for the machine; a decoy of the same
#             key in the 32-bit view (Software\WOW6432Node), every value of it
#             wrong or unusable: the 32-bit program reads the 64-bit view only
# The fake client's calls are counted over the whole process:
#   run 1  Alt+T (real keys)   all open; the call log and each attempt's
#                              parameter block (the machine's system identity,
#                              the default application identity)
#   run 2  Alt+T               the first attach refused (a login text with inner
#                              periods), the library's two a network failure
#                              (two parts)
#   run 3  Alt+T               the second attempt's detach fails, the fourth
#                              one's start (two parts): each attempt reports
#                              only its own failure
#   runs 4-5  a double click   two runs, the report shows the second (run 4's
#                              first attach fails: a report of run 4 alone
#                              cannot pass for it)
#   (a picture of the window, with --screenshot)
#   run 6  Alt+T               the share a DFS namespace's root: the stand-in
#                              netapi32 in SysWOW64 (test/wine/netapi32, loaded
#                              with netapi32=n) caches \\127.0.0.1\Partage with two
#                              targets, the second active; in runs 1-5 it had
#                              nothing cached and the reports were unchanged
#   run 7  a click             an unusable machine setting: the error box names
#                              it, no attach
# then Alt+Q ends the program with exit code 0: the client leaves only then.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
[[ $SCENARIO_PROGRAM_BITS == 32 && -f ${GDS32_X86_64_DLL:-} && -f ${PROTECT_EXE:-} && -f ${SCRIPTED_NETAPI32_DLL:-} ]] ||
  wine_fail "--program-bits 32, --gds32-x86_64 <the x86_64 gds32.dll>, --protect <protect.exe> and --scripted-netapi32 <the i686 netapi32.dll> are needed"
scenario_begin wow64-runs

readonly DECOY_KEY='HKLM\Software\WOW6432Node\Krovan\KVT\Tests'
readonly MACHINE_HIVE='HKEY_LOCAL_MACHINE\Software\Krovan\KVT\Tests'
system32=$WINEPREFIX/drive_c/windows/system32
syswow64=$WINEPREFIX/drive_c/windows/syswow64
for dll in "$system32/gds32.dll" "$syswow64/gds32.dll" "$WINEPREFIX/drive_c/windows/gds32.dll"; do
  [[ ! -e $dll ]] || fail "$dll exists: the prefix is not as the cases need it"
done
remove_decoy() { wine_reg --may-fail delete "$DECOY_KEY" /f; }
cp "$syswow64/netapi32.dll" "$WORK/wine-netapi32.dll"
trap 'status=$?; rm -f "$system32/gds32.dll" "$syswow64/gds32.dll"; cp "$WORK/wine-netapi32.dll" "$syswow64/netapi32.dll";
  remove_settings; remove_decoy; (exit $status); wine_env_cleanup' EXIT
remove_settings
remove_decoy

standard_program_folder "$WORK/share/Appli" "$GDS32_X86_64_DLL"
wine_share 127.0.0.1 Partage "$WORK/share"
cp "$GDS32_X86_64_DLL" "$system32/gds32.dll"
cp "$GDS32_DLL" "$syswow64/gds32.dll"
cp "$SCRIPTED_NETAPI32_DLL" "$syswow64/netapi32.dll"
export DFS_FIXTURE DFS_LOG
DFS_FIXTURE=$(windows_path "$WORK/dfs-cache.txt")
DFS_LOG=$(windows_path "$WORK/netapi32.log")
: >"$WORK/netapi32.log"

protect machine 'mot-de-passe-machine' --machine
wine_reg add "$MACHINE_KEY" /v SystemUserName /d ADMIN64 /f
wine_reg add "$MACHINE_KEY" /v SystemPassword /d "$(<"$WORK/machine.protected")" /f
wine_reg add "$DECOY_KEY" /v SystemUserName /d DECOY32 /f
wine_reg add "$DECOY_KEY" /v SystemPassword /d not-protected /f
wine_reg add "$DECOY_KEY" /v ApplicationUserName /t REG_DWORD /d 1 /f

network='Unable to complete network request to host "127.0.0.1".|Failed to establish a connection.'
login='Your user name and password are not defined. Ask your database administrator to set up a Firebird login.'
lost='connection lost to database'
lock='lock time-out on wait transaction|deadlock.'
use_fake_client \
  "fail isc_attach_database 5 -902 $login" \
  "fail isc_attach_database 7,8 -902 $network" \
  "fail isc_detach_database 7 -902 $lost" \
  "fail isc_start_multiple 9 -901 $lock" \
  "fail isc_attach_database 13 -902 passage 4"

catalogue=$SHARE_CATALOGUE library=$SHARE_LIBRARY
one_run=("${SHARE_ONE_RUN[@]}")
paths=("${SHARE_REPORT_PLACES[@]}")
write_report "$WORK/good.txt" "${paths[@]}" ok ok ok ok
write_report "$WORK/run2.txt" "${paths[@]}" "${login%.}" ok "${network%.}" "${network%.}"
write_report "$WORK/run3.txt" "${paths[@]}" ok "$lost" ok "${lock%.}"
standard_stopped_report "$WORK/stopped.txt"
{ head -n 1 "$WORK/good.txt" && printf '%s\r\n' 'Espace de noms DFS : \\127.0.0.1\Partage' \
  'Cible DFS active : \\FS02\Partage' && tail -n +2 "$WORK/good.txt"; } >"$WORK/dfs.txt"
# The stand-in netapi32's calls since the last look, one a line.
dfs_calls() {
  tr -d '\r' <"$WORK/netapi32.log"
  : >"$WORK/netapi32.log"
}
dfs_call() { printf 'NetDfsGetClientInfo %s server=(null) share=(null) level=3 -> %s' "$1" "$2"; }

# A parameter block as the client receives it, in hexadecimal: version 1, the
# user name, the password.
dpb_hex() {
  local item hex=01 code
  for item in "28:$1" "29:$2"; do
    code=${item%%:*}
    item=${item#*:}
    hex+=$(printf '%02x%02x' "$code" "${#item}")$(printf '%s' "$item" | od -An -tx1 | tr -d ' \n')
  done
  echo "$hex"
}

loader_lines() { LC_ALL=C grep -a -E '^(loaded from |process detach: )' "$FAKE_LOG" || true; }

saved_overrides=$WINEDLLOVERRIDES
export WINEDLLOVERRIDES="$saved_overrides;netapi32=n"
start_program tests "$MAIN_CAPTION" '\\127.0.0.1\Partage\Appli\tests.exe'
export WINEDLLOVERRIDES=$saved_overrides

echo "case: run 1, Alt+T"
inspect keys "$MAIN_CAPTION" alt+t
expect_memo "$MAIN_CAPTION" "$WORK/good.txt" "run 1: the report"
system_dpb=$(dpb_hex ADMIN64 mot-de-passe-machine)
application_dpb=$(dpb_hex KVT PEMRAVO)
# The calls of each attempt in order, the attach with its database and parameter
# block in full (the other calls' details are the x86_64 scenarios' and the unit tests').
: >"$WORK/calls.expected"
for attempt in "$catalogue $system_dpb" "$catalogue $application_dpb" "$library $system_dpb" \
  "$library $application_dpb"; do
  printf '%s\n' "isc_attach_database name=${attempt% *} dpb=${attempt##* } -> ok" isc_database_info \
    isc_vax_integer isc_vax_integer isc_start_multiple isc_commit_transaction isc_detach_database \
    >>"$WORK/calls.expected"
done
LC_ALL=C grep -a -v -E '^(loaded from |process detach: )' "$FAKE_LOG" |
  LC_ALL=C sed -E '/^isc_attach_database /!s/ .*//' >"$WORK/calls.actual"
if ! cmp -s "$WORK/calls.expected" "$WORK/calls.actual"; then
  diff "$WORK/calls.expected" "$WORK/calls.actual" >&2 || true
  fail "run 1: the client's calls differ from the expected ones"
fi
mapfile -t loaded < <(loader_lines)
expect_equal "run 1: the client's loader lines" 1 "${#loaded[@]}"
[[ ${loaded[0],,} == 'loaded from c:\windows\system32\gds32.dll' || ${loaded[0],,} == 'loaded from c:\windows\syswow64\gds32.dll' ]] ||
  fail "run 1: the client was not loaded from the system folder: ${loaded[0]}"
mapfile -t calls < <(dfs_calls)
[[ ${calls[0],,} == 'loaded from c:\windows\system32\netapi32.dll' || ${calls[0],,} == 'loaded from c:\windows\syswow64\netapi32.dll' ]] ||
  fail "run 1: the stand-in netapi32 was not loaded from the system folder: ${calls[*]}"
expect_equal "run 1: the DFS client's calls" \
  "$(dfs_call '\\127.0.0.1\Partage\Appli' 2662)"$'\n'"$(dfs_call '\\127.0.0.1\Partage' 2662)" \
  "$(printf '%s\n' "${calls[@]:1}")"

echo "case: run 2, a refused login and a network failure"
inspect keys "$MAIN_CAPTION" alt+t
expect_memo "$MAIN_CAPTION" "$WORK/run2.txt" "run 2: the report"

echo "case: run 3, a failing detach and a failing start"
inspect keys "$MAIN_CAPTION" alt+t
expect_memo "$MAIN_CAPTION" "$WORK/run3.txt" "run 3: the report"
expect_attaches "runs 1-3" "${one_run[@]}" "${one_run[@]}" "${one_run[@]}"

echo "case: runs 4 and 5, a double click"
inspect mouse "$MAIN_CAPTION" to:button:1 click click
expect_memo "$MAIN_CAPTION" "$WORK/good.txt" "run 5: the report"
expect_attaches "runs 1-5" "${one_run[@]}" "${one_run[@]}" "${one_run[@]}" "${one_run[@]}" "${one_run[@]}"

echo "case: a picture of the window after a good run"
if [[ -n $SCENARIO_SCREENSHOT ]]; then
  take_screenshot "$MAIN_CAPTION" "$SCENARIO_SCREENSHOT"
  echo "screenshot: $SCENARIO_SCREENSHOT"
fi

echo "case: run 6, a DFS namespace's root"
dfs_calls >/dev/null # those of runs 2-5
printf '%s\r\n' 'entry \\127.0.0.1\Partage' 'target 2 FS01 Partage' 'target 6 FS02 Partage' >"$WORK/dfs-cache.txt"
inspect keys "$MAIN_CAPTION" alt+t
expect_memo "$MAIN_CAPTION" "$WORK/dfs.txt" "run 6: the report"
expect_equal "run 6: the DFS client's calls" \
  "$(dfs_call '\\127.0.0.1\Partage\Appli' 2662)"$'\n'"$(dfs_call '\\127.0.0.1\Partage' 0)"$'\n''NetApiBufferFree ours, outstanding 0' \
  "$(dfs_calls)"
expect_attaches "runs 1-6" "${one_run[@]}" "${one_run[@]}" "${one_run[@]}" "${one_run[@]}" "${one_run[@]}" "${one_run[@]}"
rm "$WORK/dfs-cache.txt"

echo "case: run 7, an unusable machine setting"
wine_reg add "$MACHINE_KEY" /v ApplicationUserName /t REG_DWORD /d 1 /f
inspect click "$MAIN_CAPTION" "$BUTTON_TESTS" --post
inspect box "$APP_TITLE" "$WORK/box.txt" --timeout 20
printf '%s' $'R\xe9glage du programme d\'un autre type que REG_SZ'" (registre $MACHINE_HIVE) : ApplicationUserName." \
  >"$WORK/box.expected"
expect_same_file "$WORK/box.expected" "$WORK/box.txt" "run 7: the error box"
inspect box-ok "$APP_TITLE"
inspect gone "$APP_TITLE" --class "$BOX_CLASS" --timeout 10
expect_memo "$MAIN_CAPTION" "$WORK/stopped.txt" "run 7: the report"
expect_attaches "runs 1-7" "${one_run[@]}" "${one_run[@]}" "${one_run[@]}" "${one_run[@]}" "${one_run[@]}" "${one_run[@]}"

echo "case: Alt+Q, the client leaves at the end only"
mapfile -t loaded < <(loader_lines)
expect_equal "before Alt+Q: the client's loader lines" 1 "${#loaded[@]}"
inspect keys "$MAIN_CAPTION" alt+q
expect_exit 0
[[ $(tail -n 1 "$FAKE_LOG") == 'process detach: exit' ]] || fail "Alt+Q: the client did not leave at the process's end"
mapfile -t loaded < <(loader_lines)
expect_equal "after Alt+Q: the client's loader lines" 2 "${#loaded[@]}"
scenario_passed
