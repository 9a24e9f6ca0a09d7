#!/usr/bin/env bash
# Inside Xvfb (scripts/demo.sh starts it): the real tests.exe started from the
# share \\127.0.0.1\Partage\Appli, against a private Firebird server, through the
# test harness's Wine prefix and inspector. Prints the report; keeps a picture.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../test/wine/scenario.sh"
scenario_begin demo
real_server_share

start_program tests "$MAIN_CAPTION" '\\127.0.0.1\Partage\Appli\tests.exe'
inspect alt-key "$MAIN_CAPTION" t # "Démarrer les tests"
inspect memo "$MAIN_CAPTION" "$WORK/report.txt"
sleep 0.5 # the last repaint after the run
import -window root "$SCENARIO_SCREENSHOT" || fail "no screenshot"

echo
echo '\\127.0.0.1\Partage\Appli\tests.exe, "Démarrer les tests":'
echo
iconv -f CP1252 -t UTF-8 "$WORK/report.txt" | tr -d '\r'
echo
echo "Picture of the window: $SCENARIO_SCREENSHOT"
inspect alt-key "$MAIN_CAPTION" q # "Quitter"
expect_exit 0
