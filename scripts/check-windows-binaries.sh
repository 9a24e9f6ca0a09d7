#!/usr/bin/env bash
# Checks the Windows builds without running them: only system DLLs are
# imported, both programs' manifests declare their DPI awareness, and the
# 32-bit client stand-in exports undecorated __stdcall names as a real
# gds32.dll does.
#   check-windows-binaries.sh <mingw-x86_64 build dir> <mingw-i686 build dir>
set -euo pipefail

x64=$1
x86=$2
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# DLLs a static MinGW program may import: the system's own.
system_dll='^(kernel32|user32|gdi32|comctl32|uxtheme|msimg32|mpr|advapi32|crypt32|msvcrt|shell32|ole32|ntdll|api-ms-win-.*)\.dll$'

check_imports() {
  local objdump=$1 file=$2 dll
  [ -f "$file" ] || { fail "$file is missing"; return; }
  while read -r dll; do
    [[ ${dll,,} =~ $system_dll ]] || fail "$file imports $dll"
  done < <("$objdump" -p "$file" | awk '/DLL Name:/ {print $3}')
}

# The program itself imports KnownDLLs only, which the system never takes from
# the program's folder (a share its users can write); it loads the rest from
# the system folder (or, for the common controls, the side-by-side store).
known_dll='^(kernel32|user32|gdi32|advapi32|msvcrt)\.dll$'
for exe in "$x64"/src/tests.exe "$x86"/src/tests.exe; do
  [ -f "$exe" ] || continue
  while read -r dll; do
    [[ ${dll,,} =~ $known_dll ]] || fail "$exe imports $dll, which is no KnownDLL"
  done < <(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ {print $3}')
done

for exe in "$x64"/src/tests.exe "$x64"/test/fakeclient/gds32.dll; do
  check_imports x86_64-w64-mingw32-objdump "$exe"
done
for exe in "$x86"/src/tests.exe "$x86"/test/fakeclient/gds32.dll; do
  check_imports i686-w64-mingw32-objdump "$exe"
done

# The manifest as Windows reads it from the exe (resource 1 of type 24), its
# comments left out: per-monitor awareness, version 2 first, for Windows 10
# (dpiAwareness), per monitor for 8.1 and system-wide for 7 (dpiAware), each in
# its namespace inside windowsSettings.
manifest_of() {
  x86_64-w64-mingw32-windres -i "$1" -J coff -O rc |
    sed -n '/^1 24 /,/^END/p' | sed -n 's/^ *"\(.*\)\\n"$/\1/p' | sed 's/""/"/g' |
    perl -0777 -pe 's/<!--.*?-->//gs'
}
for exe in "$x64"/src/tests.exe "$x86"/src/tests.exe; do
  [ -f "$exe" ] || continue
  manifest=$(manifest_of "$exe")
  settings=$(perl -0777 -ne 'print $1 if m{<application xmlns="urn:schemas-microsoft-com:asm.v3">\s*<windowsSettings>(.*?)</windowsSettings>\s*</application>}s' <<<"$manifest")
  grep -qF '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>' <<<"$settings" ||
    fail "$exe: the manifest does not declare dpiAwareness PerMonitorV2, PerMonitor"
  grep -qF '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' <<<"$settings" ||
    fail "$exe: the manifest does not declare dpiAware true/pm"
done

# The 32-bit stand-in: undecorated export names, and really __stdcall inside
# (the decorated symbol isc_attach_database@24 takes six 4-byte arguments).
exports=$(i686-w64-mingw32-objdump -p "$x86/test/fakeclient/gds32.dll" | awk '/\[Ordinal\/Name Pointer\] Table/ {on=1; next} on && NF==0 {on=0} on {print $NF}')
for name in isc_attach_database isc_database_info isc_vax_integer isc_start_multiple isc_commit_transaction \
            isc_rollback_transaction isc_detach_database isc_sqlcode isc_interprete fb_interpret; do
  grep -qx "$name" <<<"$exports" || fail "i686 gds32.dll does not export $name undecorated"
done
grep -q '@' <<<"$exports" && fail "i686 gds32.dll exports decorated names"

# The program and the stand-in declare the entry points from one header: the
# stand-in's object file shows what that header makes of them on i686. Six
# arguments of 4 bytes each, callee-cleaned: _isc_attach_database@24. (nm's
# whole output first: grep -q stops reading at the match, and nm, cut off,
# would fail the pipeline.)
object=$(find "$x86/test/fakeclient" -path '*gds32.dir*' -name 'FakeClient.cpp.obj' | head -n 1)
if [ -z "$object" ]; then
  fail "no i686 object file of the client stand-in"
elif ! grep -q ' T _isc_attach_database@24$' <<<"$(i686-w64-mingw32-nm "$object")"; then
  fail "the client entry points are not __stdcall on i686"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "Windows binaries: imports and exports as expected"
