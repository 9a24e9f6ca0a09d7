#!/usr/bin/env bash
# The application's error box, through error_box_probe.exe, whose button throws
# the message given on its command line. The box's caption is the application's
# title; its text is the message, with a period added when the message is not
# empty and its last byte is above '.' (46) as an unsigned byte; one OK button
# and the error icon. After OK the program goes on: a second click shows the box
# again, both clicks reached the memo, and the close box ends it with exit code 0.
# A handler that fails at every WM_PAINT gives one box, not one box after
# another: the failed paint is answered by the system's default, which
# validates the window, before the box runs its own message loop.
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
echo "case: a paint that fails"
printf 'Peinture impossible.' >"$WORK/expected.txt"
start_program probe-paint "$PROBE_CAPTION" "$PROBE_EXE" --paint-fails "Peinture impossible"
inspect box "$PROBE_TITLE" "$WORK/box.txt" --timeout 10
expect_same_file "$WORK/expected.txt" "$WORK/box.txt" "a paint that fails: the box's text"
# Long enough for box after box: each one's own loop would fail at once.
sleep 1
inspect boxes "$PROBE_TITLE"
expect_equal "a paint that fails: boxes while the first is open" 1 "$(fact "$WORK/inspector.out" boxes)"
inspect box-ok "$PROBE_TITLE"
inspect gone "$PROBE_TITLE" --class "$BOX_CLASS" --timeout 10
sleep 1
inspect boxes "$PROBE_TITLE"
expect_equal "a paint that fails: boxes after OK" 0 "$(fact "$WORK/inspector.out" boxes)"
inspect close "$PROBE_CAPTION"
expect_exit 0
scenario_passed
