#!/usr/bin/env bash
# A picture of the main window after a good run, title bar included (the
# prefix's virtual desktop draws it), kept at the path given by --screenshot
# for a person to look at, at the LogPixels given by --dpi (96 unless told);
# beside it <name>-window.png, the window alone, as README shows it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_begin "screenshot-${SCENARIO_DPI}dpi"
[[ -n $SCENARIO_SCREENSHOT ]] || wine_fail "--screenshot <png> is needed"
# A desktop that the window at 200 % fits in (with-xvfb.sh: WINE_XVFB_SIZE).
[[ -z ${WINE_XVFB_SIZE:-} ]] || wine_set_desktop_size "$WINE_XVFB_SIZE"
[[ $SCENARIO_DPI -eq 96 ]] || wine_set_dpi "$SCENARIO_DPI"

standard_program_folder "$WORK/share/Appli" "$GDS32_DLL"
wine_share 127.0.0.1 Partage "$WORK/share"
use_fake_client
standard_report "$WORK/good.txt" ok ok ok ok

start_program tests "$MAIN_CAPTION" '\\127.0.0.1\Partage\Appli\tests.exe'
inspect click "$MAIN_CAPTION" "$BUTTON_TESTS"
expect_memo "$MAIN_CAPTION" "$WORK/good.txt" "the report"
take_screenshot "$MAIN_CAPTION" "$SCENARIO_SCREENSHOT"
[[ -s $SCENARIO_SCREENSHOT ]] || fail "the screenshot is empty"
echo "screenshot: $SCENARIO_SCREENSHOT"
inspect facts "$MAIN_CAPTION"
read -r left top width height <<<"$(fact "$WORK/inspector.out" window_rect)"
window_png=${SCENARIO_SCREENSHOT%.png}-window.png
convert "$SCENARIO_SCREENSHOT" -crop "${width}x$height+$left+$top" +repage "$window_png" ||
  fail "no picture of the window alone made"
echo "the window alone: $window_png"

inspect close "$MAIN_CAPTION"
expect_exit 0
scenario_passed
