#!/usr/bin/env bash
# The main window as the screen shows it, at the LogPixels given by --dpi (the
# program declares itself per-monitor aware, so it is given the real DPI):
# captions, the layout at that DPI (layout-facts.sh: the window font at
# MulDiv(13, dpi, 96), the client size, the controls' places and the bold font
# scaled by h/16, h the text height of that font on this screen, measured here
# as the program measures it), the pictures drawn for the DPI, the memo's line
# height that of its font, centred on the virtual screen, sizeable, no
# maximise box nor maximise entry in the system menu, the icons, the memo's
# styles, the buttons' captions and tooltips. After a run no window or tooltip
# of the process shows a password; the close box ends it with exit code 0.
# With --program-bits 32 (the i686 program under WoW64) what only the 64-bit
# hook DLL can read in the program's process (icons, system menu, fonts), and
# the tooltips' and windows' texts, which the 64-bit inspector cannot read in
# a 32-bit process, are left to the 64-bit runs, and said so.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
source "$(dirname "${BASH_SOURCE[0]}")/layout-facts.sh"
scenario_begin "window-facts-${SCENARIO_DPI}dpi"

# The window at 200 % (1356 x 769 and its frame) on a desktop it fits in: a
# screen at 200 % has four times the pixels of one at 100 %.
[[ -z ${WINE_XVFB_SIZE:-} ]] || wine_set_desktop_size "$WINE_XVFB_SIZE"
[[ $SCENARIO_DPI -eq 96 ]] || wine_set_dpi "$SCENARIO_DPI"
h=$(layout_text_height "$SCENARIO_DPI")
expect_equal "LOGPIXELSY of the screen" "$SCENARIO_DPI" "$(fact "$WORK/inspector.out" logpixelsy)"
echo "text height of Arial -$(layout_font_height "$SCENARIO_DPI"): $h"
hook=1
[[ $SCENARIO_PROGRAM_BITS == 64 ]] || {
  hook=0
  echo "a 32-bit program: its icons, system menu, fonts, tooltips and texts are not read (the inspector is 64-bit)"
}

standard_program_folder "$WORK/share/Appli" "$GDS32_DLL"
wine_share 127.0.0.1 Partage "$WORK/share"
use_fake_client
start_program tests "$MAIN_CAPTION" '\\127.0.0.1\Partage\Appli\tests.exe'
inspect facts "$MAIN_CAPTION"
cp "$WORK/inspector.out" "$WORK/window.facts"

{
  printf 'caption=Tests r\xe9seau logiciels KVT Krovan\n'
  printf 'owner_text=Tests du fonctionnement r\xe9seau des logiciels KVT Krovan\n'
  echo "hook_reaches=$hook"
  if ((hook)); then
    # The program's icons, at the screen's sizes, in the title bar and on the
    # taskbar button.
    echo "icon=$(fact "$WORK/window.facts" system_icon)"
    echo "small_icon=$(fact "$WORK/window.facts" system_small_icon)"
    echo "owner_icon=$(fact "$WORK/window.facts" system_icon)"
    echo "owner_small_icon=$(fact "$WORK/window.facts" system_small_icon)"
  fi
  echo "style_caption=1"
  echo "style_sysmenu=1"
  echo "style_minimizebox=1"
  echo "style_maximizebox=0"
  echo "style_thickframe=1"
  echo "memo_class=Edit"
  echo "memo_multiline=1"
  echo "memo_readonly=1"
  echo "memo_vscroll=1"
  echo "memo_hscroll=0"
  echo "memo_clientedge=1"
  echo "buttons=2"
  printf 'button1_text=D\xe9marrer les &tests\n'
  ((!hook)) || printf 'button1_tooltip=D\xe9marrer les tests\n'
  echo "button2_text=&Quitter"
  ((!hook)) || echo "button2_tooltip=Quitter l'application"
} >"$WORK/expected.facts"
layout_compare_facts "$WORK/expected.facts" "$WORK/window.facts" "the window's facts"
if ((hook)); then
  layout_expected_facts "$SCENARIO_DPI" fonts >"$WORK/expected-layout.facts"
else
  layout_expected_facts "$SCENARIO_DPI" >"$WORK/expected-layout.facts"
fi
layout_compare_facts "$WORK/expected-layout.facts" "$WORK/window.facts" "the layout at $SCENARIO_DPI dpi"
layout_expect_glyphs "$SCENARIO_DPI"

if ((hook)); then
  menu=$(fact "$WORK/window.facts" sysmenu_maximize)
  [[ $menu == absent || $menu == disabled ]] || fail "the system menu's maximise entry is $menu"
fi

read -r screen_left screen_top screen_width screen_height <<<"$(fact "$WORK/window.facts" virtual_screen)"
read -r left top width height <<<"$(fact "$WORK/window.facts" window_rect)"
centred_left=$((screen_left + (screen_width - width) / 2))
centred_top=$((screen_top + (screen_height - height) / 2))
((left >= centred_left - 1 && left <= centred_left + 1 && top >= centred_top - 1 && top <= centred_top + 1)) ||
  fail "the window is at $left,$top ($width x $height), not centred on the virtual screen ($centred_left,$centred_top)"

# Passwords: in no text of the process once a run has used them.
inspect click "$MAIN_CAPTION" "$BUTTON_TESTS"
standard_report "$WORK/good.txt" ok ok ok ok
expect_memo "$MAIN_CAPTION" "$WORK/good.txt" "the report"
# The report's lines are as high as the text of the window font.
inspect memo-view "$MAIN_CAPTION"
expect_equal "the report's line height" "$h" "$(fact "$WORK/inspector.out" line_height)"
if ((!hook)); then
  inspect close "$MAIN_CAPTION"
  expect_exit 0
  scenario_passed
  exit 0
fi
inspect texts "$MAIN_CAPTION" "$WORK/texts.txt"
LC_ALL=C grep -a -q 'Quitter l'"'"'application' "$WORK/texts.txt" || fail "the process's texts lack the tooltips"
LC_ALL=C grep -a -q '^Fin' "$WORK/texts.txt" || fail "the process's texts lack the report"
for password in quartzfen PEMRAVO; do
  ! LC_ALL=C grep -a -i -q "$password" "$WORK/texts.txt" || fail "a window of the process shows the password $password"
done

inspect close "$MAIN_CAPTION"
expect_exit 0
scenario_passed
