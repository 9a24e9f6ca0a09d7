#!/usr/bin/env bash
# The application's error box, through error_box_probe.exe, whose button throws
# the message given on its command line. The box's caption is the application's
# title; its text is the message, with a period added when the message is not
# empty and its last byte is above '.' (46) as an unsigned byte; one OK button
# and the error icon. After OK the program goes on: a second click shows the box
# again, both clicks reached the memo, and the close box ends it with exit code 0.
# A handler that fails at every WM_PAINT gives one box at a time, never one
# box over another: the failed paint is answered by the system's default,
# which validates the window, before the box runs its own message loop, and a
# failure while the box is open is not shown. Once OK is pressed the window
# may be invalid again (Windows without desktop composition repaints what the
# box uncovered; Wine 10 repaints the window; Wine 8 does not): a fresh
# failure then shows a fresh box, one paint later, not a loop of paints.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_begin error-box

readonly PROBE_CAPTION="Sonde de la boîte d'erreur"
readonly PROBE_TITLE="Sonde d'erreur KVT Krovan"

# message as typed (UTF-8, reaches the probe in Windows-1252) | expected box text (bytes)
cases=(
  "Échec de connexion|"$'\xc9chec de connexion.'
  "Connexion refusée|Connexion refus"$'\xe9e.'
  "Fin.|Fin."
  "Attention !|Attention !"
  "Voir D:/Appli/|Voir D:/Appli/."
  "Fin de ligne -|Fin de ligne -"
  "|"
)

crlf_file "$WORK/clicks.txt" 'Clic 1' 'Clic 2'
number=0
for row in "${cases[@]}"; do
  message=${row%%|*}
  printf '%s' "${row#*|}" >"$WORK/expected.txt"
  number=$((number + 1))
  echo "case $number: \"$message\""
  start_program "probe-$number" "$PROBE_CAPTION" "$PROBE_EXE" "$message"
  for click in 1 2; do
    # Posted: the click's handler returns only once the box has gone.
    inspect click "$PROBE_CAPTION" 1 --post
    inspect box "$PROBE_TITLE" "$WORK/box.txt" --timeout 10
    cp "$WORK/inspector.out" "$WORK/box.facts"
    expect_same_file "$WORK/expected.txt" "$WORK/box.txt" "case $number, click $click: the box's text"
    expect_equal "case $number, click $click: box buttons" 1 "$(fact "$WORK/box.facts" button_ids)"
    expect_equal "case $number, click $click: box icon" error "$(fact "$WORK/box.facts" icon)"
    inspect box-ok "$PROBE_TITLE"
    inspect gone "$PROBE_TITLE" --class "$BOX_CLASS" --timeout 10
  done
  expect_memo "$PROBE_CAPTION" "$WORK/clicks.txt" "case $number: the probe's memo after two clicks"
  inspect close "$PROBE_CAPTION"
  expect_exit 0
done
# The probe numbers its failed paints: "Peinture impossible <n>." in the box.
box_paint_number() {
  LC_ALL=C sed -n 's/^Peinture impossible \([0-9]*\)\.$/\1/p' "$1"
}
# While the box is open, long enough for box after box: each one's own loop would fail at once.
expect_one_box_a_while() {
  local what=$1 sample
  for sample in 1 2 3 4; do
    sleep 0.5
    inspect boxes "$PROBE_TITLE"
    expect_equal "$what (sample $sample)" 1 "$(fact "$WORK/inspector.out" boxes)"
  done
}

echo "case: a paint that fails"
printf 'Peinture impossible 1.' >"$WORK/expected.txt"
start_program probe-paint "$PROBE_CAPTION" "$PROBE_EXE" --paint-fails "Peinture impossible"
inspect box "$PROBE_TITLE" "$WORK/box.txt" --timeout 10
expect_same_file "$WORK/expected.txt" "$WORK/box.txt" "a paint that fails: the box's text"
expect_one_box_a_while "a paint that fails: boxes while the first is open"
inspect box-ok "$PROBE_TITLE"
# Then no box, or the box of the next paint, never more: the window was
# validated while the first box was open and is painted once, if at all. The
# probe's paints succeed once that second box has gone.
for sample in 1 2 3 4; do
  sleep 0.5
  inspect boxes "$PROBE_TITLE"
  boxes=$(fact "$WORK/inspector.out" boxes)
  ((boxes <= 1)) || fail "a paint that fails: $boxes boxes after OK (sample $sample)"
  ((boxes == 0)) || break
done
if ((boxes == 1)); then
  inspect box "$PROBE_TITLE" "$WORK/box.txt"
  printf 'Peinture impossible 2.' >"$WORK/expected.txt"
  expect_same_file "$WORK/expected.txt" "$WORK/box.txt" "a paint that fails: the box after OK (the next paint's)"
  echo "a paint that fails: after OK the window was painted again, and its box shows"
  inspect box-ok "$PROBE_TITLE"
  inspect gone "$PROBE_TITLE" --class "$BOX_CLASS" --timeout 10
else
  echo "a paint that fails: after OK the window was not painted again, no box"
fi
inspect close "$PROBE_CAPTION"
expect_exit 0

echo "case: a paint that fails again and again"
printf 'Peinture impossible 1.' >"$WORK/expected.txt"
start_program probe-paint-again "$PROBE_CAPTION" "$PROBE_EXE" --paint-fails-again "Peinture impossible"
inspect box "$PROBE_TITLE" "$WORK/box.txt" --timeout 10
expect_same_file "$WORK/expected.txt" "$WORK/box.txt" "a paint that fails again: the first box's text"
# The form is made invalid five times a second: its paints fail while the box is open.
expect_one_box_a_while "a paint that fails again: boxes while the first is open"
inspect box-ok "$PROBE_TITLE"
# A fresh box: a later paint's.
for ((tries = 0; tries < 50; tries++)); do
  inspect box "$PROBE_TITLE" "$WORK/box.txt" --timeout 10
  number=$(box_paint_number "$WORK/box.txt")
  [[ -n $number ]] || fail "a paint that fails again: a box that is not a paint's: $(readable "$WORK/box.txt")"
  ((number == 1)) || break
  sleep 0.2
done
((number > 2)) || fail "a paint that fails again: after OK, the box of paint $number, where later paints failed meanwhile"
echo "a paint that fails again: after OK a fresh box, of paint $number"
expect_one_box_a_while "a paint that fails again: boxes after OK"
inspect box-ok "$PROBE_TITLE"
inspect gone "$PROBE_TITLE" --class "$BOX_CLASS" --timeout 10
inspect close "$PROBE_CAPTION"
expect_exit 0
scenario_passed
