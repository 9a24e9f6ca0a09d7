#!/usr/bin/env bash
# The i686 tests.exe under Wine's WoW64 and Xvfb, its 32-bit half emulated by
# qemu (the kernel here runs no 32-bit code): the WoW64 scenarios of the
# mingw-i686 tree (ctest -L wow64, test/wine/wow64.cmake), each with its time.
# Needs the mingw-i686 preset (the program, its fake clients) and the
# mingw-x86_64 one (the inspector and protect.exe, 64-bit programs that start
# fast, and the 64-bit fake client).
#
#   test-i686.sh [scenario...]   all of them by default; a scenario is named by
#                                its script: prefix wow64-startup wow64-runs real-server client-kit
#
# qemu's i386 entry is enabled only while the scenarios run, also on failure
# (a fixture of the tests): while it is enabled every fresh 64-bit prefix sets
# up a 32-bit half, minutes long.
set -euo pipefail
cd "$(dirname "$0")/.."

tests=()
for scenario in "$@"; do
  [[ $scenario =~ ^[a-z0-9-]+$ && -f test/wine/$scenario.sh ]] ||
    { echo "test-i686.sh: no scenario \"$scenario\" (prefix wow64-startup wow64-runs real-server client-kit)" >&2; exit 2; }
  name=${scenario#wow64-}
  tests+=("wow64_${name//-/_}")
done
filter=()
if ((${#tests[@]})); then
  filter=(-R "^($(IFS='|' && echo "${tests[*]}"))\$")
fi
exec ctest --test-dir build/mingw-i686 -L wow64 "${filter[@]}" --output-on-failure
