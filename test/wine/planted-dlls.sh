#!/usr/bin/env bash
# Nothing planted beside the program on the share is loaded, but the client
# that the client search chose. On Windows, a DLL that is not a KnownDLL is
# looked for in the program's folder first; WINEDLLOVERRIDES=<name>=n,b gives
# Windows' order under Wine for that name.
#   listed      started from a network drive with a protected password in the
#               current user's key (the network functions and the password's
#               library are loaded too), a run: every DLL the program's process
#               loads, from Wine's +loaddll trace; those to plant are neither
#               KnownDLLs nor libraries that these import (nor msimg32.dll,
#               see below)
#   planted     a DLL that logs its loading, copied beside tests.exe under
#               each listed name that is no KnownDLL on Windows, with the
#               override n,b for each: a run gives the same report, and no
#               planted copy logs a load that the program's code made; a
#               picture of the window after the run (--screenshot), drawn with
#               the visual styles as before
#   stack       the control: the planted DLL as the client gds32.dll, which
#               the program loads itself, logs tests.exe on its stack
#   client's own dependency
#               a client on PATH that imports a DLL lying beside it only (and
#               a copy that would not do beside tests.exe): loaded, a run
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
[[ -f ${PROTECT_EXE:-} && -f ${PLANTED_DLL:-} && -f ${GDS32_MISSING_DEPENDENCY_DLL:-} &&
  -f ${CLIENT_DEPENDENCY_DLL:-} && -n $SCENARIO_SCREENSHOT ]] ||
  wine_fail "--protect, --planted-dll, --gds32-missing-dependency, --client-dependency and --screenshot are needed"
scenario_begin planted-dlls

# The KnownDLLs of Windows 10 (HKLM\SYSTEM\CurrentControlSet\Control\Session
# Manager\KnownDLLs), lowercased: the system takes each of them, and the
# libraries they import, from the system folder whatever lies elsewhere.
readonly KNOWN_DLLS=" _wow64cpu.dll _wowarmhw.dll _xtajit.dll advapi32.dll clbcatq.dll combase.dll comdlg32.dll
 coml2.dll difxapi.dll gdi32.dll gdiplus.dll imagehlp.dll imm32.dll kernel32.dll msctf.dll msvcrt.dll normaliz.dll
 nsi.dll ole32.dll oleaut32.dll psapi.dll rpcrt4.dll sechost.dll setupapi.dll shcore.dll shell32.dll shlwapi.dll
 user32.dll wldap32.dll wow64.dll wow64cpu.dll wow64win.dll ws2_32.dll xtajit.dll "

trap 'status=$?; remove_settings; rm -f "$WINEPREFIX/dosdevices/p:"; (exit $status); wine_env_cleanup' EXIT
remove_settings
share=$WORK/share
standard_program_folder "$share/Appli" "$GDS32_DLL"
wine_share 127.0.0.1 Planted "$share"
wine_network_drive p 127.0.0.1 Planted
wine_server_restart # the mount manager learns of the drive at its start
protect system 'mot-de-passe-plante'
wine_reg add "$USER_KEY" /v SystemUserName /d SYSDBA /f
wine_reg add "$USER_KEY" /v SystemPassword /d "$(<"$WORK/system.protected")" /f
standard_report "$WORK/good.txt" ok ok ok ok
readonly program_exe='P:\Appli\tests.exe'

# run_program <name> [exe]: started, a run to its report, closed with exit code 0.
run_program() {
  use_fake_client
  start_program "$1" "$MAIN_CAPTION" "${2:-$program_exe}"
  inspect alt-key "$MAIN_CAPTION" t
  expect_memo "$MAIN_CAPTION" "$WORK/good.txt" "$1: the report"
  [[ $1 != planted ]] || take_screenshot "$MAIN_CAPTION" "$SCENARIO_SCREENSHOT"
  inspect close "$MAIN_CAPTION"
  expect_exit 0
}


# The lines of planted.log (the planted DLL's path, a tab, the modules on the
# loading thread's stack), each once, in $WORK/planted.lines.
planted_lines() {
  LC_ALL=C tr -d '\r' <"$WORK/planted.log" >"$WORK/planted.lines"
}

# Whether the program's code asked for the load that line <line> logs.
by_program() {
  [[ ${1#*$'\t'} == *' tests.exe' || ${1#*$'\t'} == *' tests.exe '* ]]
}

# Fails when a planted copy was loaded at the program's request (tests.exe on
# the loading thread's stack). A copy loaded with no frame of the program on
# the stack is Wine's own start-up, before the program's first instruction:
# Wine 10's user32 loads uxtheme.dll by its bare name while the loader
# attaches it, searching the program's folder first, then frees it (seen with
# WINEDEBUG=+module). Told, not counted: the program cannot act before it runs.
expect_no_program_load() {
  local what=$1 line program=()
  planted_lines
  while IFS= read -r line; do
    if by_program "$line"; then
      program+=("$line")
    else
      echo "$what: loaded beside the program by Wine outside the program's code: ${line/$'\t'/, stack:}"
    fi
  done <"$WORK/planted.lines"
  ((${#program[@]} == 0)) || fail "$what: DLLs beside the program were loaded: ${program[*]}"
}

echo "case: listed"
WINEDEBUG=+pid,+loaddll run_program listed
# "<pid>:<tid>:trace:loaddll:build_module Loaded L"<path>" at <address>: builtin|native"
program_pid=$(LC_ALL=C grep -a -m1 'trace:loaddll:.* Loaded L".*\\tests\.exe"' "$WORK/listed.out" | cut -d: -f1) ||
  fail "listed: the trace names no tests.exe"
LC_ALL=C grep -a "^$program_pid:.*trace:loaddll:.* Loaded L\"" "$WORK/listed.out" |
  sed -E 's/.* Loaded L"(.*)" at .*/\1/; s/.*\\//' | tr '[:upper:]' '[:lower:]' | sort -u >"$WORK/loaded.txt"
# The libraries that the loaded KnownDLLs import, directly or not, as Wine's
# own builds of them do: Windows loads them with the KnownDLL, from the system
# folder ("the known DLL's dependent DLLs"), where Wine looks beside the
# program first (kernelbase.dll planted beside it is taken for kernel32's).
readonly WINE_DLLS=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
[[ -f $WINE_DLLS/kernel32.dll ]] || wine_fail "no Wine DLLs in $WINE_DLLS"
with_known=" "
queue=()
while read -r name; do
  [[ $KNOWN_DLLS == *" $name "* ]] && with_known+="$name " && queue+=("$name")
done <"$WORK/loaded.txt"
while ((${#queue[@]} > 0)); do
  name=${queue[0]}
  queue=("${queue[@]:1}")
  [[ -f $WINE_DLLS/$name ]] || continue
  for import in $(x86_64-w64-mingw32-objdump -p "$WINE_DLLS/$name" | sed -n 's/^[[:space:]]*DLL Name: //p' |
    tr '[:upper:]' '[:lower:]'); do
    [[ $with_known == *" $import "* ]] || with_known+="$import " queue+=("$import")
  done
done
echo "KnownDLLs and what they import:$with_known"
# msimg32.dll, which Wine's uxtheme.dll delay-loads when it first draws: Wine's
# delay-load helper looks beside the program whatever the process's default
# folders (a copy planted there is loaded); Windows resolves a delay-load
# through LoadLibraryEx, which keeps to them.
LC_ALL=C grep -aq __wine_delay_load_msimg32 "$WINE_DLLS/uxtheme.dll" ||
  fail "Wine's uxtheme.dll no longer delay-loads msimg32.dll: plant it too"
planted=()
while read -r name; do
  [[ $name != tests.exe && $name != gds32.dll && $name != msimg32.dll && $with_known != *" $name "* ]] || continue
  planted+=("$name")
done <"$WORK/loaded.txt"
echo "loaded and no KnownDLL: ${planted[*]}"
for name in uxtheme.dll comctl32.dll mpr.dll crypt32.dll; do
  [[ " ${planted[*]} " == *" $name "* ]] || fail "listed: $name is not among the DLLs loaded: $(tr '\n' ' ' <"$WORK/loaded.txt")"
done

echo "case: planted"
for name in "${planted[@]}"; do cp "$PLANTED_DLL" "$share/Appli/$name"; done
export PLANTED_LOG
PLANTED_LOG=$(windows_path "$WORK/planted.log")
: >"$WORK/planted.log"
saved_overrides=$WINEDLLOVERRIDES
overrides=$(
  IFS=,
  echo "${planted[*]%.dll}"
)
WINEDLLOVERRIDES="$saved_overrides;$overrides=n,b" run_program planted
expect_no_program_load planted

# The check above rests on the stack walk reaching the program: a copy that
# the program loads itself must name it.
cp "$share/Appli/gds32.dll" "$WORK/gds32.dll"
cp "$PLANTED_DLL" "$share/Appli/gds32.dll"
: >"$WORK/planted.log"
check_startup_failure stack "$program_exe"
planted_lines
line=$(LC_ALL=C grep -a -m1 -i '\\gds32\.dll'$'\t' "$WORK/planted.lines") ||
  fail "stack: the planted client did not log its load: $(cat "$WORK/planted.lines")"
by_program "$line" || fail "stack: the client's load does not name tests.exe on its stack: $line"
echo "stack: the client's load: ${line/$'\t'/, stack:}"
mv "$WORK/gds32.dll" "$share/Appli/gds32.dll"
: >"$WORK/planted.log"

echo "case: client's own dependency"
client=$WORK/client
mkdir -p "$client"
cp "$GDS32_MISSING_DEPENDENCY_DLL" "$client/gds32.dll"
cp "$CLIENT_DEPENDENCY_DLL" "$client/"
cp "$PLANTED_DLL" "$share/Appli/$(basename "$CLIENT_DEPENDENCY_DLL")"
rm "$share/Appli/gds32.dll"
WINEPATH=$(windows_path "$client") run_program own-dependency
expect_no_program_load "client's own dependency"
scenario_passed
