#!/usr/bin/env bash
# Where the program was started from decides its report. One table row a case:
# the folder it is started from, the expected report, the fake client's
# expected attach calls, and the way it is ended (each must give exit code 0).
#   local          C:\ folder of the prefix, rep.ini beside it: no test
#   share, no ini  \\127.0.0.1\SansIni\Appli: the server's name, no rep.ini
#   mapped drive   W: mapped to \\SRV2\Partage: server SRV2, rep.ini read (Windows-1252
#                  values) and the attempts made on SRV2
# and from names that Windows-1252 cannot hold (GetModuleFileNameA gives "Lódz"
# under Wine, "?ód?" on Windows: another folder or none), the client beside the
# program only, each giving the standard report and its four attempts on SRV2:
#   file name      \\SRV2\Partage\Application\tests-Łódź.exe, and through W:
#                  (where Wine gives short names): only the folder names the
#                  files beside the program, the file name is only shown; the
#                  client is loaded through the long folder name, not APPLIC~1
#   drive, short name   W:\Łódź: Wine gives the folder a short name (__D_~1WW,
#                  "_" for every letter outside ASCII), through which the client
#                  is loaded and rep.ini read
#   share, no short name   \\SRV2\Partage\Łódź (Wine gives no short name
#                  through a share: GetShortPathNameW fails, error 2): the client
#                  is loaded and rep.ini read by their UTF-16 paths
#   value          a rep.ini in UTF-16 whose Application the code page cannot
#                  hold (an ASCII folder): the report says so, no attempt is
#                  made, where a best fit ("D:\Lodz") would name another folder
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

# names that Windows-1252 cannot hold, on the mapped drive's share
catalogue="SRV2:$STANDARD_APPLICATION\\structurecatalogue.fdb"
library="SRV2:$STANDARD_APPLICATION\\Bibliotheque\\bibliotheque.kvt"
write_report "$WORK/standard-srv2.txt" SRV2 "$STANDARD_APPLICATION" "$STANDARD_BANKS" ok ok ok ok
standard_program_folder "$WORK/srv2/Application" "$GDS32_DLL"
mv "$WORK/srv2/Application/tests.exe" "$WORK/srv2/Application/tests-Łódź.exe"
standard_program_folder "$WORK/srv2/Łódź" "$GDS32_DLL"
# <name> <program> <the client's path as it logs it (GetModuleFileNameA: a
# best fit for the letters 1252 lacks; printf %b escapes)>. Wine 8 gives a
# module loaded from a share as UNC\…, without the leading \\ that Windows
# and Wine 10 give: the same path.
while read -r name exe loaded; do
  check_case "$name" "$exe" "$WORK/standard-srv2.txt" button "$catalogue" "$catalogue" "$library" "$library"
  logged=$(head -n 1 "$FAKE_LOG")
  [[ $logged != "loaded from UNC\\"* ]] || logged="loaded from \\${logged#loaded from UNC}"
  expect_equal "$name: the client loaded" "loaded from $(printf '%b' "$loaded")" "$logged"
done <<'CASES'
file-name \\SRV2\Partage\Application\tests-Łódź.exe \\\\SRV2\\Partage\\Application\\gds32.dll
file-name-drive W:\Application\tests-Łódź.exe W:\\Application\\gds32.dll
drive-short-name W:\Łódź\tests.exe W:\\__D_~1WW\\gds32.dll
share-no-short-name \\SRV2\Partage\Łódź\tests.exe \\\\SRV2\\Partage\\L\xf3dz\\gds32.dll
CASES

# a rep.ini value that the code page cannot hold
standard_program_folder "$WORK/srv2/Valeur" "$GDS32_DLL"
printf '\xff\xfe' >"$WORK/srv2/Valeur/rep.ini"
printf '[Dirs]\r\nApplication=D:\\Łódź\r\nBanques=D:\\Banques\r\n' | iconv -f UTF-8 -t UTF-16LE >>"$WORK/srv2/Valeur/rep.ini"
crlf_file "$WORK/value.txt" 'Nom du serveur : SRV2' \
  'Valeur de rep.ini hors de la page de code du poste, suite du test impossible' '' 'Fin'
check_case value '\\SRV2\Partage\Valeur\tests.exe' "$WORK/value.txt" button

rm -rf "$WINEPREFIX/drive_c/wine-scenarios"
scenario_passed
