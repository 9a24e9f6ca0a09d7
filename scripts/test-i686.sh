#!/usr/bin/env bash
# The i686 tests.exe under Wine's WoW64 and Xvfb, its 32-bit half emulated by
# qemu (the kernel here runs no 32-bit code): the WoW64 scenarios of the
# mingw-i686 tree (ctest -L wow64, test/wine/wow64.cmake), each with its time.
# Needs the mingw-i686 preset (the program, its fake clients) and the
# mingw-x86_64 one (the inspector and protect.exe, 64-bit programs that start
# fast, and the 64-bit fake client).
#
#   test-i686.sh [--host|--root] [scenario...]
#       all of them by default; a scenario is named by its script: prefix
#       wow64-startup wow64-runs real-server client-kit
#
# On Debian 13 they run with the machine's own Wine. Elsewhere (Debian 12) in a
# Debian 13 root (scripts/wow64-root.sh, made once per machine): Debian 13's
# Wine starts a 32-bit program in seconds where Debian 12's takes minutes, and
# the root's qemu entry lies in a binfmt_misc of its own. --host: with this
# machine's own Wine, qemu and binfmt_misc (which then need wine32:i386,
# libwine-dev:i386, libfbclient2:i386, g++-multilib and qemu's i386 emulator
# here); --root: in the root.
#
# qemu's i386 entry is enabled only while the scenarios run, also on failure
# (a fixture of the tests): while it is enabled every fresh 64-bit prefix sets
# up a 32-bit half, minutes long.
set -euo pipefail
cd "$(dirname "$0")/.."

where=root
# shellcheck source=/dev/null # the machine's own
[[ $(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}") != trixie ]] || where=host
case ${1:-} in
  --host | --root)
    where=${1#--}
    shift
    ;;
esac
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
command=(ctest --test-dir build/mingw-i686 -L wow64 "${filter[@]}" --output-on-failure)
if [[ $where == host ]]; then
  exec "${command[@]}"
fi
exec bash scripts/wow64-root.sh run "${command[@]}"
