#!/usr/bin/env bash
# The window told that its DPI changed (the hook does in the program what
# Windows does when the window is dragged to a monitor of another scale),
# 96 -> 144 -> 96, with a report longer than the area on screen, its end in view:
#   - at 144 the layout is the one for 144 (layout-facts.sh): client size, the
#     controls' places, the fonts, the pictures drawn for 150 %; the frame's
#     top-left corner stays; the report's text is the same, and the line that
#     was at the top of the area still is; the focus stays in the report; the
#     tooltips are still those of the buttons; the icons of the title bar and
#     the taskbar button are those of 150 % (48 and 24 pixels);
#   - back at 96 every fact of the window is as before, and the report's view too;
#   - a run afterwards gives the standard report; the close box ends it with
#     exit code 0.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
source "$(dirname "${BASH_SOURCE[0]}")/layout-facts.sh"
scenario_begin dpi-change
# A desktop that the window at 150 % fits in, as it does on the monitor it is
# moved to (with-xvfb.sh: WINE_XVFB_SIZE); the pictures are read from the screen.
[[ -z ${WINE_XVFB_SIZE:-} ]] || wine_set_desktop_size "$WINE_XVFB_SIZE"

standard_program_folder "$WORK/share/Appli" "$GDS32_DLL"
wine_share 127.0.0.1 Partage "$WORK/share"

# Four failing attempts of nine parts each: a report longer than the area; the
# same for the run after (attach calls 5 to 8 of the process).
script=() outcomes=()
for attempt in 1 2 3 4; do
  parts=()
  for part in 1 2 3 4 5 6 7 8 9; do parts+=("attempt $attempt, part $part of a failure that the client reports"); done
  joined=$(IFS='|' && echo "${parts[*]}")
  script+=("fail isc_attach_database $attempt -902 $joined" "fail isc_attach_database $((attempt + 4)) -902 $joined")
  outcomes+=("$joined")
done
use_fake_client "${script[@]}"
standard_report "$WORK/report.txt" "${outcomes[@]}"

start_program tests "$MAIN_CAPTION" '\\127.0.0.1\Partage\Appli\tests.exe'
inspect click "$MAIN_CAPTION" "$BUTTON_TESTS"
expect_memo "$MAIN_CAPTION" "$WORK/report.txt" "the report"

# facts and view at a moment: $WORK/<name>.facts, $WORK/<name>.view
look() {
  inspect facts "$MAIN_CAPTION"
  cp "$WORK/inspector.out" "$WORK/$1.facts"
  inspect memo-view "$MAIN_CAPTION"
  cp "$WORK/inspector.out" "$WORK/$1.view"
}
look before
((($(fact "$WORK/before.view" first_visible)) > 0)) || fail "the report is not longer than the area"
top_char=$(fact "$WORK/before.view" first_visible_start)
read -r left top _ <<<"$(fact "$WORK/before.facts" window_rect)"

echo "case: 96 -> 144"
inspect dpi-change "$MAIN_CAPTION" 96 144
look at144
layout_expected_facts 144 fonts >"$WORK/expected-144.facts"
layout_compare_facts "$WORK/expected-144.facts" "$WORK/at144.facts" "the layout at 144 dpi"
layout_expect_glyphs 144
read -r left144 top144 _ <<<"$(fact "$WORK/at144.facts" window_rect)"
expect_equal "the frame's top-left corner at 144 dpi" "$left $top" "$left144 $top144"
expect_memo "$MAIN_CAPTION" "$WORK/report.txt" "the report at 144 dpi"
start=$(fact "$WORK/at144.view" first_visible_start)
end=$(fact "$WORK/at144.view" first_visible_end)
((start <= top_char && top_char < end)) ||
  fail "at 144 dpi the line at the top starts at character $start, ends before $end: not the one at $top_char before"
for key in focus button1_tooltip button2_tooltip; do
  expect_equal "$key at 144 dpi" "$(fact "$WORK/before.facts" "$key")" "$(fact "$WORK/at144.facts" "$key")"
done
expect_equal "the focus" memo "$(fact "$WORK/at144.facts" focus)"
big=$(scaled 32 144 96) small=$(scaled 16 144 96)
for key in icon owner_icon; do expect_equal "$key at 144 dpi" "${big}x$big" "$(fact "$WORK/at144.facts" "$key")"; done
for key in small_icon owner_small_icon; do
  expect_equal "$key at 144 dpi" "${small}x$small" "$(fact "$WORK/at144.facts" "$key")"
done

echo "case: 144 -> 96"
inspect dpi-change "$MAIN_CAPTION" 144 96
look after
expect_same_file "$WORK/before.facts" "$WORK/after.facts" "the window's facts back at 96 dpi"
expect_same_file "$WORK/before.view" "$WORK/after.view" "the report's view back at 96 dpi"
layout_expect_glyphs 96

echo "case: a run afterwards"
inspect click "$MAIN_CAPTION" "$BUTTON_TESTS"
expect_memo "$MAIN_CAPTION" "$WORK/report.txt" "the report of the run after"

inspect close "$MAIN_CAPTION"
expect_exit 0
scenario_passed
