#!/usr/bin/env bash
# Without a usable client library the program shows the start-up error box
# ("Erreur d'application": the failure's kind, the module, the address of 16
# hexadecimal digits, the message), never its main window, and ends with exit
# code 1 once OK is pressed. The address is the one at the exe's preferred base:
# inside its image there, the same in every start, and in the link map beside
# the exe (tests.map) it lies in the function that raised the failure. Cases:
#   no client         no gds32.dll beside the exe, in system32 or on the path
#   client in cwd     a gds32.dll in the current directory only: not loaded
#   no isc_sqlcode    beside the exe, a gds32.dll without a required entry point
#   missing dependency  beside the exe, a gds32.dll that imports a DLL that is not there:
#                     its full path and the system's error number 126, then the system's text
#   application window  error_box_probe.exe, whose application object cannot make its
#                     window: the box names that failure's own kind and the function
#                     that raised it, not the application's Initialize
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_begin startup-failure

for dll in "$WINEPREFIX/drive_c/windows/system32/gds32.dll" "$WINEPREFIX/drive_c/windows/gds32.dll"; do
  [[ ! -e $dll ]] || fail "$dll exists: the prefix is not as the cases need it"
done

# The box's address, as a number, from its raw text.
box_address() {
  local digits
  digits=$(LC_ALL=C sed -nE '1s/^.* dans ([0-9A-F]{16})\.(\r.*)?$/\1/p' "$1")
  [[ -n $digits ]] || fail "no address of 16 digits in $(readable "$1")"
  echo $((16#$digits))
}

# The function of the link map whose code holds that address: the last symbol
# of a .text section at or below it (addresses of 16 digits compare as text).
map_function() {
  LC_ALL=C awk -v target="$(printf '0x%016x' "$2")" '
    /^ \.text/ { text = 1; next }
    /^ \./ { text = 0 }
    text && /^ +0x[0-9a-f]+ +[^ 0]/ {
      address = $1 ""
      if (address <= target && address >= best "") { best = address; name = $0; sub(/^ +0x[0-9a-f]+ +/, "", name) }
    }
    END { print name }' "$1"
}

# The exe's ImageBase and SizeOfImage, as numbers.
image_field() {
  echo $((16#$(x86_64-w64-mingw32-objdump -p "$TESTS_EXE" | awk -v field="$1" '$1 == field { print $2 }')))
}


# no client: started from a share, as in use
standard_program_folder "$WORK/share/Appli" none
wine_share 127.0.0.1 SansClient "$WORK/share"
check_startup_failure no-client '\\127.0.0.1\SansClient\Appli\tests.exe' "$WORK"
expected_box EIBClientError "$STARTUP_NO_CLIENT"
expect_same_file "$WORK/expected.box" "$WORK/no-client.box" "no client: the box's text"

# client in cwd: a local exe (a share's exe has no current directory of its own)
make_program_folder "$WORK/alone" none
mkdir -p "$WORK/cwd"
cp "$GDS32_DLL" "$WORK/cwd/gds32.dll"
check_startup_failure client-in-cwd "$(windows_path "$WORK/alone/tests.exe")" "$WORK/cwd"
expect_same_file "$WORK/expected.box" "$WORK/client-in-cwd.box" "client in cwd: the box's text"

# the address: the same in both starts, inside the image at its preferred base, in ClientLibrary::Load
address=$(box_address "$WORK/no-client.raw")
expect_equal "the address in a second start" "$address" "$(box_address "$WORK/client-in-cwd.raw")"
base=$(image_field ImageBase)
size=$(image_field SizeOfImage)
((address > base && address < base + size)) ||
  fail "the address $(printf %X "$address") lies outside the image at $(printf %X "$base") (size $(printf %X "$size"))"
function=$(map_function "${TESTS_EXE%.exe}.map" "$address")
[[ $function == db::ClientLibrary::Load\(* ]] ||
  fail "the address $(printf %X "$address") lies in \"$function\" of the link map, not in db::ClientLibrary::Load"

# no isc_sqlcode: the system's own text (English under Wine) is not compared
make_program_folder "$WORK/nosqlcode" "$GDS32_NOSQLCODE_DLL"
check_startup_failure no-sqlcode "$(windows_path "$WORK/nosqlcode/tests.exe")" "$WORK"
printf 'Exception EOSError dans le module tests.exe dans <address>.\rErreur syst\xe8me. Code : 127.\r\n' \
  >"$WORK/expected.prefix"
prefix_size=$(stat -c %s "$WORK/expected.prefix")
head -c "$prefix_size" "$WORK/no-sqlcode.box" >"$WORK/no-sqlcode.prefix"
expect_same_file "$WORK/expected.prefix" "$WORK/no-sqlcode.prefix" "no isc_sqlcode: the start of the box's text"
tail -c +"$((prefix_size + 1))" "$WORK/no-sqlcode.box" >"$WORK/no-sqlcode.system-text"
[[ $(stat -c %s "$WORK/no-sqlcode.system-text") -ge 2 && $(tail -c 1 "$WORK/no-sqlcode.system-text") == . ]] ||
  fail "no isc_sqlcode: no system text ended by a period after the code: $(readable "$WORK/no-sqlcode.box")"
# missing dependency: found, so not "introuvable"; the system's text (English under Wine) is not compared
[[ -f ${GDS32_MISSING_DEPENDENCY_DLL:-} ]] || wine_fail "--gds32-missing-dependency is needed"
make_program_folder "$WORK/missingdep" "$GDS32_MISSING_DEPENDENCY_DLL"
check_startup_failure missing-dependency "$(windows_path "$WORK/missingdep/tests.exe")" "$WORK"
printf 'Exception EIBClientError dans le module tests.exe dans <address>.\rLa biblioth\xe8que cliente d'"'"'InterBase %s ne peut pas \xeatre charg\xe9e (erreur 126) : ' \
  "$(windows_path "$WORK/missingdep/gds32.dll")" >"$WORK/expected.prefix"
prefix_size=$(stat -c %s "$WORK/expected.prefix")
head -c "$prefix_size" "$WORK/missing-dependency.box" >"$WORK/missing-dependency.prefix"
expect_same_file "$WORK/expected.prefix" "$WORK/missing-dependency.prefix" "missing dependency: the start of the box's text"
tail -c +"$((prefix_size + 1))" "$WORK/missing-dependency.box" >"$WORK/missing-dependency.system-text"
[[ $(stat -c %s "$WORK/missing-dependency.system-text") -ge 2 ]] ||
  fail "missing dependency: no system text after the code: $(readable "$WORK/missing-dependency.box")"

# application window: the class name is taken, its registration fails
check_startup_failure application-window "$PROBE_EXE" "$WORK" --application-window-fails
printf 'Exception EOSError dans le module error_box_probe.exe dans <address>.\rErreur syst\xe8me. Code : 1410.\r\n' \
  >"$WORK/expected.prefix"
prefix_size=$(stat -c %s "$WORK/expected.prefix")
head -c "$prefix_size" "$WORK/application-window.box" >"$WORK/application-window.prefix"
expect_same_file "$WORK/expected.prefix" "$WORK/application-window.prefix" "application window: the start of the box's text"
address=$(box_address "$WORK/application-window.raw")
function=$(map_function "${PROBE_EXE%.exe}.map" "$address")
[[ $function == platform::win32::RaiseLastOSError\(* ]] ||
  fail "the address $(printf %X "$address") lies in \"$function\" of the probe's link map, not in RaiseLastOSError"
# The harness's log says it too, box or no box: the probe's stderr.
for told in '^error_box_probe: start-up failed: EOSError: Erreur syst.me. Code : 1410\.' \
  '^error_box_probe: the start-up box ended after [0-9]* ms'; do
  LC_ALL=C grep -aq "$told" "$WORK/application-window.out" ||
    fail "application window: the probe's output does not tell its start-up failure ($told): $(cat "$WORK/application-window.out")"
done
scenario_passed
