#!/usr/bin/env bash
# A folder of a DFS namespace: after the server line the report names the
# namespace's entry and the file server's share that serves the folder; the
# attempts still go to the server that the universal name names. Wine has no
# DFS client: a stand-in netapi32.dll (test/wine/netapi32) answers
# NetDfsGetClientInfo from a cache file that it reads at every call, and logs
# every call. The program takes netapi32.dll from the system folder only: the
# stand-in takes the place of Wine's there while the program runs, and one
# beside the exe must never be loaded.
#   start 1  from \\corp.invalid\Partages\Logiciels\Appli (a domain-based
#            namespace: its first component is the domain), one run a cache:
#              no namespace   nothing cached: the folder, its parent and the
#                             share are asked, the report is unchanged
#              active second  the link \\corp.invalid\Partages\Logiciels (the
#                             folder's parent: asked once the folder was
#                             refused), three targets, the second one active
#              none active    the same link, no target marked active: all named
#              call fails     every call fails (1722): the report is unchanged
#   start 2  from V:\Appli, V: mapped onto \\NS01\Partages by the stand-in
#            mpr.dll, a standalone namespace:
#              its link       the folder itself, served by FS03
#              its own root   the root \\NS01\Partages, served by its own
#                             machine (named in another letter case): the
#                             report is unchanged
#   start 3  Wine's own netapi32, which has no NetDfsGetClientInfo, with the
#            cache of "active second": the report is unchanged
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
[[ -f ${SCRIPTED_NETAPI32_DLL:-} && -f ${SCRIPTED_MPR_DLL:-} ]] ||
  wine_fail "--scripted-netapi32 <netapi32.dll> and --scripted-mpr <mpr.dll> are needed"
scenario_begin dfs-namespace

system32=$WINEPREFIX/drive_c/windows/system32
cp "$system32/netapi32.dll" "$WORK/wine-netapi32.dll"
cp "$system32/mpr.dll" "$WORK/wine-mpr.dll"
restore_system() {
  cp "$WORK/wine-netapi32.dll" "$system32/netapi32.dll"
  cp "$WORK/wine-mpr.dll" "$system32/mpr.dll"
}
trap 'status=$?; restore_system; rm -f "$WINEPREFIX/dosdevices/v:"; (exit $status); wine_env_cleanup' EXIT

for folder in "$WORK/corp/Logiciels/Appli" "$WORK/ns01/Appli"; do
  standard_program_folder "$folder" "$GDS32_DLL"
  # A planted copy beside the exe: its log would name the folder it was loaded from.
  cp "$SCRIPTED_NETAPI32_DLL" "$folder/netapi32.dll"
done
wine_share corp.invalid Partages "$WORK/corp"
wine_share NS01 Partages "$WORK/ns01"
ln -sfn unc/NS01/Partages "$WINEPREFIX/dosdevices/v:"

export DFS_FIXTURE DFS_LOG MPR_DRIVE=V: MPR_REMOTE='\\NS01\Partages' MPR_UNIVERSAL=answer MPR_CONNECTION=none
DFS_FIXTURE=$(windows_path "$WORK/cache.txt")
DFS_LOG=$(windows_path "$WORK/netapi32.log")
link='\\corp.invalid\Partages\Logiciels'
folder="$link\\Appli"
active=$'Cible DFS active : '
none=$'Cibles DFS, aucune n\'est marqu\xe9e active : '

# The report of a run from the standard folder on \\<server>: the locator's
# lines that follow the server line ("-" for none) as the arguments after the server.
report_with() {
  local file=$1 server=$2
  shift 2
  write_report "$WORK/plain.txt" "$server" "$STANDARD_APPLICATION" "$STANDARD_BANKS" ok ok ok ok
  { head -n 1 "$WORK/plain.txt" && { [[ $1 == - ]] || printf '%s\r\n' "$@"; } && tail -n +2 "$WORK/plain.txt"; } >"$file"
}
report_with "$WORK/corp-plain.txt" corp.invalid -
report_with "$WORK/corp-active.txt" corp.invalid "Espace de noms DFS : $link" "$active\\\\FS02\\Logiciels"
report_with "$WORK/corp-none.txt" corp.invalid "Espace de noms DFS : $link" \
  "$none\\\\FS01\\Logiciels, \\\\FS02\\Logiciels, \\\\fs03.corp.invalid\\Logiciels"
report_with "$WORK/ns01-active.txt" NS01 'Espace de noms DFS : \\NS01\Partages\Appli' "$active\\\\FS03\\Appli"
report_with "$WORK/ns01-plain.txt" NS01 -

# call <path> <result>: one call of the program as the stand-in logs it.
call() { printf 'NetDfsGetClientInfo %s server=(null) share=(null) level=3 -> %s' "$1" "$2"; }
loaded='loaded from C:\windows\system32\netapi32.dll'
freed='NetApiBufferFree ours, outstanding 0'
cache_active=("entry $link" 'target 2 FS01 Logiciels' 'target 6 FS02 Logiciels' 'target 2 fs03.corp.invalid Logiciels')
cache_none=("entry $link" 'target 2 FS01 Logiciels' 'target 2 FS02 Logiciels' 'target 2 fs03.corp.invalid Logiciels')

# expect_log <what> <line>...: the stand-in's log since the last look, line for line.
expect_log() {
  local what=$1
  shift
  if (($# > 0)); then printf '%s\n' "$@"; fi >"$WORK/log.expected"
  tr -d '\r' <"$WORK/netapi32.log" >"$WORK/log.actual"
  if ! cmp -s "$WORK/log.expected" "$WORK/log.actual"; then
    diff "$WORK/log.expected" "$WORK/log.actual" >&2 || true
    fail "$what: the stand-in netapi32's log differs from the expected one"
  fi
  : >"$WORK/netapi32.log"
}

# run <what> <report> <cache line>...: one run (Alt+T) with that cache.
run() {
  local what=$1 report=$2
  shift 2
  echo "case: $what"
  if (($# > 0)); then printf '%s\r\n' "$@"; fi >"$WORK/cache.txt"
  inspect alt-key "$MAIN_CAPTION" t
  expect_memo "$MAIN_CAPTION" "$WORK/$report" "$what: the report"
}

# start <name> <exe> <overrides>: the program, with the fake client and its log.
saved_overrides=$WINEDLLOVERRIDES
start() {
  use_fake_client
  : >"$WORK/netapi32.log"
  export WINEDLLOVERRIDES="$saved_overrides${3:+;$3}"
  start_program "$1" "$MAIN_CAPTION" "$2"
  export WINEDLLOVERRIDES=$saved_overrides
}
quit() {
  inspect alt-key "$MAIN_CAPTION" q
  expect_exit 0
}
corp_attaches=("corp.invalid:$STANDARD_APPLICATION\\structurecatalogue.fdb"
  "corp.invalid:$STANDARD_APPLICATION\\structurecatalogue.fdb"
  "corp.invalid:$STANDARD_APPLICATION\\Bibliotheque\\bibliotheque.kvt"
  "corp.invalid:$STANDARD_APPLICATION\\Bibliotheque\\bibliotheque.kvt")

cp "$SCRIPTED_NETAPI32_DLL" "$system32/netapi32.dll"
start tests-corp "$folder\\tests.exe" netapi32=n
run "no namespace" corp-plain.txt
expect_log "no namespace" "$loaded" "$(call "$folder" 2662)" "$(call "$link" 2662)" \
  "$(call '\\corp.invalid\Partages' 2662)"
run "active second" corp-active.txt "${cache_active[@]}"
expect_log "active second" "$(call "$folder" 2662)" "$(call "$link" 0)" "$freed"
run "none active" corp-none.txt "${cache_none[@]}"
expect_log "none active" "$(call "$folder" 2662)" "$(call "$link" 0)" "$freed"
run "call fails" corp-plain.txt 'fail 1722' "${cache_active[@]}"
expect_log "call fails" "$(call "$folder" 1722)" "$(call "$link" 1722)" "$(call '\\corp.invalid\Partages' 1722)"
expect_attaches "start 1: the attempts go to the domain" "${corp_attaches[@]}" "${corp_attaches[@]}" \
  "${corp_attaches[@]}" "${corp_attaches[@]}"
quit

echo "case: a standalone namespace through a mapped drive"
cp "$SCRIPTED_MPR_DLL" "$system32/mpr.dll"
start tests-mapped 'V:\Appli\tests.exe' 'mpr=n,b;netapi32=n'
run "standalone, mapped drive" ns01-active.txt 'entry \\NS01\Partages\Appli' 'target 6 FS03 Appli'
expect_log "standalone, mapped drive" "$loaded" "$(call '\\NS01\Partages\Appli' 0)" "$freed"
run "standalone root served by its own machine" ns01-plain.txt 'entry \\NS01\Partages' 'target 6 ns01 Partages'
expect_log "standalone root served by its own machine" "$(call '\\NS01\Partages\Appli' 2662)" \
  "$(call '\\NS01\Partages' 0)" "$freed"
ns01_attaches=("NS01:$STANDARD_APPLICATION\\structurecatalogue.fdb"
  "NS01:$STANDARD_APPLICATION\\structurecatalogue.fdb"
  "NS01:$STANDARD_APPLICATION\\Bibliotheque\\bibliotheque.kvt"
  "NS01:$STANDARD_APPLICATION\\Bibliotheque\\bibliotheque.kvt")
expect_attaches "start 2: the attempts go to the namespace server" "${ns01_attaches[@]}" "${ns01_attaches[@]}"
quit
restore_system

echo "case: Wine's own netapi32"
# Wine's loader names every library it loads, builtin or native, on its debug channel.
export WINEDEBUG=+loaddll
start tests-wine "$folder\\tests.exe"
export WINEDEBUG=-all
run "Wine's own netapi32" corp-plain.txt "${cache_active[@]}"
expect_log "Wine's own netapi32"
quit
LC_ALL=C grep -a -i 'netapi32' "$WORK/tests-wine.out" >"$WORK/wine-netapi32.lines" || true
LC_ALL=C grep -a -q -i 'system32\\\\netapi32.dll.*builtin' "$WORK/wine-netapi32.lines" ||
  fail "Wine's own netapi32: not loaded from the system folder as Wine's builtin: $(cat "$WORK/wine-netapi32.lines")"
scenario_passed
