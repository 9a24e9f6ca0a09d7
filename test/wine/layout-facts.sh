# shellcheck shell=bash
# The main window's layout at a DPI, as the program's scaling rule gives it:
# sourced by the scenarios that check it (window-facts.sh, dpi-change.sh),
# after scenario.sh.
#
# The rule: the window font's character height, 13 pixels at 96 PPI, is
# MulDiv(13, dpi, 96) at the window's DPI; the text height h of Arial at that
# height, measured on this screen, then scales every position and size, the
# client area and the bold font of the start button by h/16. Each button
# shows the picture drawn for the DPI: the largest of 32, 40, 48 and 64 pixels
# that is not larger than 32 pixels at the DPI, centred from top to bottom.

LAYOUT_PICTURES=$(realpath "$(dirname "${BASH_SOURCE[0]}")/../../resources/pictures")
readonly LAYOUT_PICTURES

# The character height of the window font at a DPI.
layout_font_height() { scaled 13 "$1" 96; }

# The text height h of the window font at a DPI, on this screen.
layout_text_height() {
  inspect text-height Arial "-$(layout_font_height "$1")"
  fact "$WORK/inspector.out" text_height
}

# The side of the button pictures at a DPI.
layout_glyph_side() {
  local wanted side=32 drawn
  wanted=$(scaled 32 "$1" 96)
  for drawn in 40 48 64; do ((drawn <= wanted)) && side=$drawn; done
  echo "$side"
}

# The picture file of a button ("BoutonTests", "BoutonFermer") at a side.
layout_glyph_file() {
  if (($2 == 32)); then echo "$LAYOUT_PICTURES/$1.bmp"; else echo "$LAYOUT_PICTURES/$1_$2.bmp.packed"; fi
}

# A rectangle at design scale (left top width height) at text height h ($1).
layout_rect() {
  local h=$1 value out=()
  shift
  for value in "$@"; do out+=("$(scaled "$value" "$h" 16)"); done
  echo "${out[*]}"
}

# The layout's facts at a DPI, as "key=value" lines in the order that
# inspect facts gives them; with "fonts", the controls' fonts too (read
# through the hook, so for a program of the inspector's bitness only).
layout_expected_facts() {
  local dpi=$1 with_fonts=${2:-} h font
  h=$(layout_text_height "$dpi")
  font=$(layout_font_height "$dpi")
  echo "client_size=$(layout_rect "$h" 723 410)"
  echo "memo_rect=$(layout_rect "$h" 8 8 707 339)"
  [[ -z $with_fonts ]] || echo "memo_font=$font 400"
  echo "button1_rect=$(layout_rect "$h" 8 353 161 49)"
  # The bold font is the layout's, -13, scaled by h/16 as every length.
  [[ -z $with_fonts ]] || echo "button1_font=$(scaled 13 "$h" 16) 700"
  echo "button2_rect=$(layout_rect "$h" 554 353 161 49)"
  [[ -z $with_fonts ]] || echo "button2_font=$font 400"
}

# The keys of an expected facts file, looked up in the inspector's facts file,
# in the same order: "<what>" must match.
layout_compare_facts() {
  local expected=$1 actual=$2 what=$3 key
  LC_ALL=C sed 's/=.*//' "$expected" | while read -r key; do
    LC_ALL=C grep -a -m1 "^$key=" "$actual" || true
  done >"$expected.compared"
  expect_same_file "$expected" "$expected.compared" "$what"
}

# Each button shows the picture drawn for the DPI, whole and unstretched,
# centred from top to bottom in the button of the layout at that DPI.
layout_expect_glyphs() {
  local dpi=$1 h side number name file button_height top glyph_top
  h=$(layout_text_height "$dpi")
  side=$(layout_glyph_side "$dpi")
  button_height=$(scaled 49 "$h" 16)
  top=$(((button_height - side) / 2))
  number=1
  for name in BoutonTests BoutonFermer; do
    file=$(layout_glyph_file "$name" "$side")
    inspect glyph "$MAIN_CAPTION" "$number" "$(windows_path "$file")"
    expect_equal "$name at $dpi dpi: its $side-pixel picture" found "$(fact "$WORK/inspector.out" glyph)"
    expect_equal "$name at $dpi dpi: the picture's size" "${side}x$side" "$(fact "$WORK/inspector.out" glyph_size)"
    read -r _ glyph_top <<<"$(fact "$WORK/inspector.out" glyph_at)"
    expect_equal "$name at $dpi dpi: the picture's top" "$top" "$glyph_top"
    number=$((number + 1))
  done
}
