#!/usr/bin/env bash
# A picture of the main window after a good run, title bar included (the
# prefix's virtual desktop draws it), kept at the path given by --screenshot
# for a person to look at.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_begin screenshot
[[ -n $SCENARIO_SCREENSHOT ]] || wine_fail "--screenshot <png> is needed"

make_program_folder "$WORK/share/Appli" "$GDS32_DLL" '[Dirs]' 'Application=D:\Appli' 'Banques=D:\Appli\Banques'
wine_share 127.0.0.1 Partage "$WORK/share"
use_fake_client
write_report "$WORK/good.txt" 127.0.0.1 'D:\Appli' 'D:\Appli\Banques' ok ok ok ok

start_program tests "$MAIN_CAPTION" '\\127.0.0.1\Partage\Appli\tests.exe'
inspect click "$MAIN_CAPTION" "$BUTTON_TESTS"
expect_memo "$MAIN_CAPTION" "$WORK/good.txt" "the report"
sleep 0.5 # the last repaint after the run
mkdir -p "$(dirname "$SCENARIO_SCREENSHOT")"
import -window root "$SCENARIO_SCREENSHOT" || fail "import could not take the screenshot"
[[ -s $SCENARIO_SCREENSHOT ]] || fail "the screenshot is empty"
echo "screenshot: $SCENARIO_SCREENSHOT"

inspect close "$MAIN_CAPTION"
expect_exit 0
scenario_passed
