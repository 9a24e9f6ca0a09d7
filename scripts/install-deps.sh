#!/usr/bin/env bash
# Installs what building and testing the project need on Debian 12 (bookworm)
# or Debian 13 (trixie), read from /etc/os-release; on another system it says
# which releases it knows and stops. Some names differ between the two: those
# are set by release below, everything else is the same.
#
# The i686 program runs under Wine's WoW64 with its 32-bit half emulated by
# qemu (the kernel here runs no 32-bit code): wine32 and the 32-bit Firebird
# client and Wine libraries come from Debian's i386 architecture. Once wine32
# is installed /usr/bin/wine picks the 32-bit loader; everything 64-bit here
# names /usr/lib/wine/wine64, and the end of this script checks that it still
# runs a 64-bit program.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

# The release's own names: clang's compiler-rt (the sanitizers, libFuzzer) of
# its default clang; qemu's static i386 emulator (Debian 13's qemu-user is
# static; its qemu-user-static is a transitional name that also brings
# qemu-user-binfmt, whose entries systemd enables at boot: every 64-bit Wine
# prefix would then set up a 32-bit half, slowly). On Debian 12 the WoW64
# stage runs in a Debian 13 root that scripts/wow64-root.sh makes with
# debootstrap.
# shellcheck source=/dev/null # the machine's own
[[ ! -r /etc/os-release ]] || . /etc/os-release
case ${ID:-}/${VERSION_CODENAME:-}/${VERSION_ID:-} in
  debian/bookworm/* | debian/*/12)
    clang_rt=libclang-rt-14-dev qemu=qemu-user-static qemu_i386=qemu-i386-static release_tools=(debootstrap)
    ;;
  debian/trixie/* | debian/*/13) clang_rt=libclang-rt-19-dev qemu=qemu-user qemu_i386=qemu-i386 release_tools=() ;;
  *)
    echo "install-deps: this is ${PRETTY_NAME:-a system without /etc/os-release}; the packages are known" \
      "for Debian 12 (bookworm) and Debian 13 (trixie) only" >&2
    exit 1
    ;;
esac

packages=(
  git cmake ninja-build g++ clang "$clang_rt" libgtest-dev libgmock-dev libbenchmark-dev valgrind
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  firebird3.0-server firebird3.0-utils libfbclient2 firebird-dev
  wine wine64 wine64-tools fonts-liberation fonts-wine xvfb xauth xdotool imagemagick x11-utils iproute2 procps
  zip "$qemu" gcc-multilib shellcheck clang-format-19 osslsigncode openssl "${release_tools[@]}"
)
# Installed once qemu runs i386 programs: some of their maintainer scripts run them.
i386_packages=(wine32:i386 libwine-dev:i386 libfbclient2:i386)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

apt_install() {
  echo "Installing: $*"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "$@"
}

# The 64-bit loader runs a 64-bit program (cmd.exe, its exit code passed on)
# in a throw-away prefix, made with qemu's i386 entry disabled (seconds, not
# minutes), started as the Wine scenarios start programs (scripts/wine-env.sh).
check_wine64() (
  source "$here/wine-env.sh"
  WINEPREFIX=$(mktemp -d)
  export WINEPREFIX
  trap 'rm -rf -- "$WINEPREFIX" "$WINEPREFIX.log"' EXIT
  wine_run 180 "$WINEPREFIX.log" cmd.exe /c exit 7 || true
  timeout 30 "$WINESERVER" -w || true
  ((WINE_EXIT == 7)) ||
    wine_fail_log "$WINEPREFIX.log" \
      "install-deps: $WINELOADER no longer runs a 64-bit program (cmd.exe gave $WINE_EXIT, not 7)"
  echo "install-deps: $WINELOADER runs 64-bit programs"
)

# Every command the scripts and tests call by name, with the package above that
# brings it: a command that is there only because some earlier install left it
# (winegcc is an alternative that the wine package sets up, not wine64-tools)
# fails here, at once and by name, on any machine that lacks it.
commands=(
  git:git cmake:cmake ninja:ninja-build g++:g++ clang++:clang valgrind:valgrind
  x86_64-w64-mingw32-g++:g++-mingw-w64-x86-64 i686-w64-mingw32-g++:g++-mingw-w64-i686
  x86_64-w64-mingw32-objdump:binutils-mingw-w64-x86-64 i686-w64-mingw32-nm:binutils-mingw-w64-i686
  /usr/sbin/firebird:firebird3.0-server isql-fb:firebird3.0-utils
  /usr/lib/wine/wine64:wine64 /usr/lib/wine/wineserver64:wine64 winegcc:wine
  xvfb-run:xvfb xauth:xauth xdotool:xdotool import:imagemagick compare:imagemagick ss:iproute2
  zip:zip "$qemu_i386":"$qemu" shellcheck:shellcheck clang-format-19:clang-format-19
  osslsigncode:osslsigncode openssl:openssl
)
for tool in "${release_tools[@]}"; do commands+=("$tool:$tool"); done
check_commands() {
  local entry absent=()
  for entry in "${commands[@]}"; do
    command -v "${entry%%:*}" >/dev/null || absent+=("${entry%%:*} (package ${entry#*:})")
  done
  if ((${#absent[@]})); then
    printf 'install-deps: not found after the install: %s\n' "${absent[@]}" >&2
    exit 1
  fi
}

mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_i386 < <(missing_of "${i386_packages[@]}")
if ((${#missing[@]} == 0 && ${#missing_i386[@]} == 0)); then
  check_commands
  exit 0
fi

updated=""
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $sudo dpkg --add-architecture i386
fi
if ((${#missing[@]})); then
  $sudo apt-get update -q
  updated=yes
  apt_install "${missing[@]}"
fi
if ((${#missing_i386[@]})); then
  [ -n "$updated" ] || $sudo apt-get update -q
  trap 'bash "$here/qemu-i386.sh" disable' EXIT
  bash "$here/qemu-i386.sh" enable
  apt_install "${missing_i386[@]}"
  bash "$here/qemu-i386.sh" disable
  trap - EXIT
fi
check_wine64
check_commands
