#!/usr/bin/env bash
# Where the program was started from decides its report. One table row a case:
# the folder it is started from, the expected report, the fake client's
# expected attach calls, and the way it is ended (each must give exit code 0).
#   local          C:\ folder of the prefix, rep.ini beside it: no test
#   share, no ini  \\127.0.0.1\SansIni\Appli: the server's name, no rep.ini
#   mapped drive   W: mapped to \\SRV2\Partage: server SRV2, rep.ini read (Windows-1252
#                  values) and the attempts made on SRV2
# and from a folder Łódź, whose name Windows-1252 cannot hold (GetModuleFileNameA
# gives "Lódz" under Wine, "?ód?" on Windows: another folder or none):
#   drive, short name   W:\Łódź, the client beside the program only: Wine
#                  gives the folder a short name (__D_~1WW, "_" for every letter
#                  outside ASCII), through which the client is loaded and
#                  rep.ini read: the attempts are made
#   share, no short name   \\SRV2\Partage\Łódź (Wine gives no short name
#                  through a share: GetShortPathNameW fails, error 2): with a
#                  client elsewhere too (PATH), the report names the folder as
#                  the code page shows it and what helps, and makes no attempt;
#                  with the client beside it only, the start-up box says that
#                  it could not be looked for there, not that it is absent
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_begin report-cases

# Runs the test once from <exe> and compares; <quit> is "button" or "alt+f4".
check_case() {
  local name=$1 exe=$2 expected=$3 quit=$4
  shift 4
  echo "case: $name"
  use_fake_client
  start_program "tests-$name" "$MAIN_CAPTION" "$exe"
  inspect click "$MAIN_CAPTION" "$BUTTON_TESTS"
  expect_memo "$MAIN_CAPTION" "$expected" "$name: the report"
  expect_attaches "$name" "$@"
  case $quit in
    button) inspect click "$MAIN_CAPTION" "$BUTTON_QUIT" --post ;;
    alt+f4) inspect keys "$MAIN_CAPTION" alt+f4 ;;
  esac
  expect_exit 0
}

# local
local_dir=$WINEPREFIX/drive_c/wine-scenarios/Appli
rm -rf "$WINEPREFIX/drive_c/wine-scenarios"
standard_program_folder "$local_dir" "$GDS32_DLL"
crlf_file "$WORK/local.txt" $'Ex\xe9cution locale, test impossible' '' 'Fin'
check_case local 'C:\wine-scenarios\Appli\tests.exe' "$WORK/local.txt" button

# share, no ini
make_program_folder "$WORK/noini/Appli" "$GDS32_DLL"
wine_share 127.0.0.1 SansIni "$WORK/noini"
crlf_file "$WORK/noini.txt" 'Nom du serveur : 127.0.0.1' 'Fichier rep.ini absent, suite du test impossible' '' 'Fin'
check_case share-no-ini '\\127.0.0.1\SansIni\Appli\tests.exe' "$WORK/noini.txt" button

# mapped drive
application='E:\Logiciels KVT'
banks=$'E:\\Donn\xe9es KVT\\Banques'
make_program_folder "$WORK/srv2/Appli" "$GDS32_DLL" '[Dirs]' "Application=$application" "Banques=$banks"
wine_share SRV2 Partage "$WORK/srv2"
wine_network_drive w SRV2 Partage
write_report "$WORK/mapped.txt" SRV2 "$application" "$banks" ok ok ok ok
catalogue='SRV2:E:\Logiciels KVT\structurecatalogue.fdb'
library='SRV2:E:\Logiciels KVT\Bibliotheque\bibliotheque.kvt'
check_case mapped-drive 'W:\Appli\tests.exe' "$WORK/mapped.txt" alt+f4 "$catalogue" "$catalogue" "$library" "$library"

# a folder whose name Windows-1252 cannot hold, on the mapped drive's share
standard_program_folder "$WORK/srv2/Łódź" "$GDS32_DLL"
write_report "$WORK/short-name.txt" SRV2 "$STANDARD_APPLICATION" "$STANDARD_BANKS" ok ok ok ok
catalogue="SRV2:$STANDARD_APPLICATION\\structurecatalogue.fdb"
library="SRV2:$STANDARD_APPLICATION\\Bibliotheque\\bibliotheque.kvt"
check_case drive-short-name 'W:\Łódź\tests.exe' "$WORK/short-name.txt" button "$catalogue" "$catalogue" "$library" "$library"
expect_equal "the client loaded" 'loaded from W:\__D_~1WW\gds32.dll' "$(head -n 1 "$FAKE_LOG")"

unnamed=$'\\\\SRV2\\Partage\\?\xf3d?\\'
crlf_file "$WORK/unnamed.txt" 'Nom du serveur : SRV2' "Dossier du programme : $unnamed" \
  'Nom de dossier hors de la page de code du poste, suite du test impossible' \
  $'Cochez la case de Windows \xab B\xeata : Utiliser Unicode UTF-8 pour la prise en charge des langues du monde entier \xbb ou donnez au dossier un nom sans ces lettres' \
  '' 'Fin'
make_program_folder "$WORK/elsewhere" "$GDS32_DLL"
export WINEPATH
WINEPATH=$(windows_path "$WORK/elsewhere")
check_case share-no-short-name '\\SRV2\Partage\Łódź\tests.exe' "$WORK/unnamed.txt" button
unset WINEPATH

check_startup_failure share-no-short-name-client-beside '\\SRV2\Partage\Łódź\tests.exe'
expected_box EIBClientError $'La biblioth\xe8que cliente d\'InterBase est introuvable ailleurs que dans le dossier du programme '"${unnamed%\\}"$', o\xf9 elle n\'a pas pu \xeatre cherch\xe9e : le nom de ce dossier a des lettres hors de la page de code du poste. Cochez la case de Windows \xab B\xeata : Utiliser Unicode UTF-8 pour la prise en charge des langues du monde entier \xbb ou donnez au dossier un nom sans ces lettres.'
expect_same_file "$WORK/expected.box" "$WORK/share-no-short-name-client-beside.box" "the start-up box"

rm -rf "$WINEPREFIX/drive_c/wine-scenarios"
scenario_passed
