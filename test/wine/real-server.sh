#!/usr/bin/env bash
# The program against a real Firebird server: a private one on 127.0.0.1,
# reached through the Linux client behind a Wine gds32.dll (tools/fbbridge).
# It also reads its identities from the registry, as a site would set them:
#   run 1  no settings                               four "--> OK"
#   run 2  a wrong system password for this user,    the two system attempts refused
#          the right one for the machine
#   run 3  only the machine's setting left           four "--> OK"
#   run 4  a system password that cannot be read     the run stops before its first
#                                                    attempt; the application's error box
#   run 5  settings removed                          four "--> OK"; Alt+Q ends with 0
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
[[ -f ${PROTECT_EXE:-} ]] || wine_fail "--protect <protect.exe> is needed"
scenario_begin real-server

readonly TITLE='Tests du fonctionnement réseau des logiciels KVT Krovan'
readonly BOX_CLASS='#32770'
readonly KEY='HKCU\Software\Krovan\KVT\Tests'
readonly MACHINE_KEY='HKLM\Software\Krovan\KVT\Tests'

# Like every process started here, without the prefix lock's descriptor 9.
remove_settings() {
  "$WINELOADER" reg delete "$KEY" /f >/dev/null 2>&1 9>&- || true
  "$WINELOADER" reg delete "$MACHINE_KEY" /f >/dev/null 2>&1 9>&- || true
}
scenario_at_exit() { remove_settings; }
remove_settings
real_server_share

paths=(127.0.0.1 'D:\Appli' 'D:\Appli\Banques')
refused='Your user name and password are not defined. Ask your database administrator to set up a Firebird login'
write_report "$WORK/good.txt" "${paths[@]}" ok ok ok ok
write_report "$WORK/refused.txt" "${paths[@]}" "$refused" ok "$refused" ok
crlf_file "$WORK/stopped.txt" 'Nom du serveur : 127.0.0.1' '' \
  "Chemin de l'application sur le serveur : D:\\Appli" 'Chemin des banques sur le serveur : D:\Appli\Banques' '' \
  $'Structure des catalogues, ouverture avec identification syst\xe8me'
printf '%s' $'Mot de passe illisible dans les r\xe9glages du programme (registre) : SystemPassword.' \
  >"$WORK/unreadable-box.txt"

# The protected form of a password, as this user: in $WORK/<name>.protected.
protect() {
  wine_start "$WORK/protect.out" "$PROTECT_EXE" "$2" "$(windows_path "$WORK/$1.protected")"
  wine_wait_exit "$WINE_PID" 30
  [[ $WINE_EXIT -eq 0 && -s $WORK/$1.protected ]] || fail "protect.exe failed"
}
protect wrong 'pas-le-bon'
protect right 'quartzfen'
wrong=$(<"$WORK/wrong.protected")
right=$(<"$WORK/right.protected")

start_program tests "$MAIN_CAPTION" '\\127.0.0.1\Partage\Appli\tests.exe'
inspect alt-key "$MAIN_CAPTION" t
expect_memo "$MAIN_CAPTION" "$WORK/good.txt" "run 1, default identities"

wine_reg add "$KEY" /v SystemPassword /d "$wrong" /f
wine_reg add "$MACHINE_KEY" /v SystemPassword /d "$right" /f
inspect alt-key "$MAIN_CAPTION" t
expect_memo "$MAIN_CAPTION" "$WORK/refused.txt" "run 2, this user's wrong system password"

wine_reg delete "$KEY" /v SystemPassword /f
inspect alt-key "$MAIN_CAPTION" t
expect_memo "$MAIN_CAPTION" "$WORK/good.txt" "run 3, the machine's system password"

wine_reg add "$KEY" /v SystemPassword /d 'not-protected' /f
inspect click "$MAIN_CAPTION" "$BUTTON_TESTS" --post
inspect box "$TITLE" "$WORK/box.txt" --timeout 20
cp "$WORK/inspector.out" "$WORK/box.facts"
expect_same_file "$WORK/unreadable-box.txt" "$WORK/box.txt" "the error box of run 4"
expect_equal "run 4: box icon" error "$(fact "$WORK/box.facts" icon)"
inspect box-ok "$TITLE"
inspect gone "$TITLE" --class "$BOX_CLASS" --timeout 10
expect_memo "$MAIN_CAPTION" "$WORK/stopped.txt" "run 4, stopped before its first attempt"

remove_settings
inspect alt-key "$MAIN_CAPTION" t
expect_memo "$MAIN_CAPTION" "$WORK/good.txt" "run 5, settings removed"

inspect texts "$MAIN_CAPTION" "$WORK/texts.txt"
! LC_ALL=C grep -a -q -e quartzfen -e PEMRAVO -e pas-le-bon "$WORK/texts.txt" || fail "a password shows in a window"
inspect alt-key "$MAIN_CAPTION" q
expect_exit 0
scenario_passed
