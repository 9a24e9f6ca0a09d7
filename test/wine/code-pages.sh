#!/usr/bin/env bash
# The program's own texts on workstations of other ANSI code pages, read back
# in Unicode as the user sees them (inspector --unicode: every text in UTF-8).
# Wine takes the code page from the locale:
#   hy_AM  65001  (Windows' "use Unicode UTF-8" option): the exact French
#   pl_PL  1250   has é É « », lacks è ê à: those unaccented
#   ru_RU  1251   has « », lacks every accented letter of the texts
#   ja_JP  932    lacks them and « »: plain letters and '"', none of them the
#                 lead byte of a double-byte character that eats the next letter;
#                 and Application=D:\KVT\一覧表, whose last byte (表 is 0x95
#                 0x5C) looks like a backslash, gets its backslash before the file
# In each: the caption, the application's title, the buttons' captions and
# tooltips, the whole report with a failure whose message, the client's own, is
# in that code page and stays as it is, and the report copied with Ctrl+C and
# pasted back as CF_UNICODETEXT. On 65001 also the buttons as drawn (the same
# pixels as on 1252), the start-up box and the application's error box, and a
# picture of the window.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_begin code-pages

standard_program_folder "$WORK/share/Appli" "$GDS32_DLL"
wine_share 127.0.0.1 Partage "$WORK/share"
make_program_folder "$WORK/lonely/Appli" none
wine_share 127.0.0.1 Seul "$WORK/lonely"
trap 'status=$?; remove_settings; (exit $status); wine_env_cleanup' EXIT
remove_settings

# The two files hold the same UTF-8 text; the difference shown when they do not.
expect_same_utf8() {
  local expected=$1 actual=$2 what=$3
  if ! cmp -s "$expected" "$actual"; then
    diff <(sed 's/\r/\\r/g' "$expected") <(sed 's/\r/\\r/g' "$actual") >&2 || true
    fail "$what differs from the expected text"
  fi
}

# The French texts as the user reads them on 1252, in UTF-8; the tooltips follow the windows.
utf8() { iconv -f CP1252 -t UTF-8; }
caption=$(printf '%s' "$MAIN_CAPTION")
cat >"$WORK/texts.french" <<EOF
== TApplication
$APP_TITLE
== TForm
$caption
== TSpeedButton
Démarrer les &tests
== TSpeedButton
&Quitter
== Edit

== tooltip
Démarrer les tests
== tooltip
Quitter l'application
EOF

# <locale> <code page> <how the French reads there (sed)> <the client's message in UTF-8>
# [<rep.ini's Application in UTF-8, when not the standard one>]
cases=(
  'hy_AM.UTF-8|UTF-8||Ошибка: fichier verrouillé, ファイル'
  'pl_PL.UTF-8|CP1250|s/[àâ]/a/g; s/[èê]/e/g|Błąd: plik zablokowany'
  'ru_RU.UTF-8|CP1251|s/[àâ]/a/g; s/[èéê]/e/g; s/É/E/g; s/î/i/g|Ошибка: файл заблокирован'
  'ja_JP.UTF-8|CP932|s/[àâ]/a/g; s/[èéê]/e/g; s/É/E/g; s/î/i/g; s/[«»]/"/g|エラー：ファイルがロックされています|D:\KVT\一覧表'
)

# The windows and tooltips named in texts.french, one "class|text" line each,
# sorted: the order in which the system lists windows is not the program's.
known_texts() {
  LC_ALL=C awk '/^== / { if (keep) print entry; cls = $2; keep = (cls == "TApplication" || cls == "TForm" ||
    cls == "TSpeedButton" || cls == "Edit" || cls == "tooltip"); entry = cls "|"; first = 1; next }
    { entry = entry (first ? "" : "\\n") $0; first = 0 } END { if (keep) print entry }' "$1" | LC_ALL=C sort
}

# The row of buttons as it is drawn: the bottom of the window, as a picture.
button_row() {
  local x y w h
  inspect --unicode facts "$1"
  read -r x y w h <<<"$(fact "$WORK/inspector.out" window_rect)"
  import -window root -crop "${w}x58+${x}+$((y + h - 58))" +repage "$2" || fail "no picture of the buttons"
}

echo "case: the buttons as drawn on 1252"
start_program reference "$MAIN_CAPTION" '\\127.0.0.1\Partage\Appli\tests.exe'
button_row "$caption" "$WORK/buttons.1252.png"
inspect alt-key "$MAIN_CAPTION" q
expect_exit 0

for row in "${cases[@]}"; do
  IFS='|' read -r locale charset french message application <<<"$row"
  name=${locale%%.*}
  echo "case: $name ($charset)"
  fr() { sed -e "$french"; }
  expected_caption=$(printf '%s' "$caption" | fr)

  # The client's message, in the workstation's code page, on the second attempt.
  printf '%s' "$message" | iconv -f UTF-8 -t "$charset" >"$WORK/message.$name"
  use_fake_client "fail isc_attach_database 2 -902 $(cat "$WORK/message.$name")"
  # rep.ini's Application in the workstation's code page, read and sent on as it is.
  application=${application:-$STANDARD_APPLICATION}
  printf '%s' "$application" | iconv -f UTF-8 -t "$charset" >"$WORK/application.$name"
  crlf_file "$WORK/share/Appli/rep.ini" '[Dirs]' "Application=$(cat "$WORK/application.$name")" \
    "Banques=$STANDARD_BANKS"
  write_report "$WORK/report.cp1252" 127.0.0.1 APPLICATION "$STANDARD_BANKS" ok MESSAGE ok ok
  utf8 <"$WORK/report.cp1252" | fr | LC_ALL=C sed "s/^MESSAGE\r\$/$message\r/" |
    LC_ALL=C sed "s/ : APPLICATION\r\$/ : $(printf '%s' "$application" | sed 's/[\\&/]/\\&/g')\r/" >"$WORK/report.$name"

  wine_run --background --locale "$locale" "$WORK/$name.out" '\\127.0.0.1\Partage\Appli\tests.exe'
  PROGRAM_PID=$WINE_PID
  inspect --unicode wait "$expected_caption" --timeout "$START_SECONDS"
  fr <"$WORK/texts.french" >"$WORK/texts.$name.french"
  known_texts "$WORK/texts.$name.french" >"$WORK/texts.$name.expected"
  inspect --unicode texts "$expected_caption" "$WORK/texts.$name.raw"
  known_texts "$WORK/texts.$name.raw" >"$WORK/texts.$name"
  expect_same_utf8 "$WORK/texts.$name.expected" "$WORK/texts.$name" "$name: the windows' texts"

  inspect --unicode click "$expected_caption" "$BUTTON_TESTS"
  inspect --unicode memo "$expected_caption" "$WORK/memo.$name" --until "$WORK/report.$name" --timeout 20
  expect_same_utf8 "$WORK/report.$name" "$WORK/memo.$name" "$name: the report"
  folder=$(cat "$WORK/application.$name")
  expect_attaches "$name" "127.0.0.1:$folder\\structurecatalogue.fdb" "127.0.0.1:$folder\\structurecatalogue.fdb" \
    "127.0.0.1:$folder\\Bibliotheque\\bibliotheque.kvt" "127.0.0.1:$folder\\Bibliotheque\\bibliotheque.kvt"

  inspect --unicode keys "$expected_caption" ctrl+home ctrl+shift+end ctrl+c
  inspect --unicode clipboard "$WORK/pasted.$name" --until "$WORK/report.$name" --timeout 20
  expect_same_utf8 "$WORK/report.$name" "$WORK/pasted.$name" "$name: the report pasted as CF_UNICODETEXT"

  if [[ $name == hy_AM ]]; then
    # The captions drawn as on 1252, not their UTF-8 bytes read in another code page.
    button_row "$expected_caption" "$WORK/buttons.$name.png"
    differing=$(compare -metric AE "$WORK/buttons.1252.png" "$WORK/buttons.$name.png" null: 2>&1) || true
    [[ $differing == 0 ]] || fail "$name: the buttons are drawn otherwise than on 1252 ($differing pixels differ)"
    shot=${SCENARIO_SCREENSHOT:-$WORK/utf8.png}
    import -window root "$shot" || fail "no picture of the screen"
    echo "picture of the window on 65001: $shot"

    # An identity setting that stops the run: the error box, titled with the application's title.
    wine_reg add "$USER_KEY" /v SystemUserName /t REG_DWORD /d 1 /f
    inspect --unicode click "$expected_caption" "$BUTTON_TESTS" --post
    title=$(printf '%s' "$APP_TITLE")
    inspect --unicode box "$title" "$WORK/error-box.$name" --timeout 20
    printf 'Réglage du programme d'"'"'un autre type que REG_SZ (registre HKEY_CURRENT_USER\\Software\\Krovan\\KVT\\Tests) : SystemUserName.' \
      >"$WORK/error-box.expected"
    expect_same_utf8 "$WORK/error-box.expected" "$WORK/error-box.$name" "$name: the error box"
    inspect --unicode box-ok "$title"
    remove_settings
  fi

  inspect --unicode alt-key "$expected_caption" q
  expect_exit 0
done

echo "case: the start-up box on 65001"
wine_run --background --locale hy_AM.UTF-8 "$WORK/startup.out" '\\127.0.0.1\Seul\Appli\tests.exe'
PROGRAM_PID=$WINE_PID
inspect --unicode box "$STARTUP_BOX_CAPTION" "$WORK/startup.raw" --never "$caption" --timeout "$START_SECONDS"
box_text_with_address "$WORK/startup.raw" >"$WORK/startup.box"
expected_box EIBClientError "$STARTUP_NO_CLIENT"
utf8 <"$WORK/expected.box" >"$WORK/startup.expected"
expect_same_utf8 "$WORK/startup.expected" "$WORK/startup.box" "the start-up box on 65001"
inspect --unicode box-ok "$STARTUP_BOX_CAPTION"
expect_exit 1
scenario_passed
