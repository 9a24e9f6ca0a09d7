#!/usr/bin/env bash
# qemu's emulation of 32-bit x86 programs, for the kernel here runs no 32-bit
# code: the i686 tests.exe runs under Wine's WoW64 only through it.
#
#   qemu-i386.sh register   mounts binfmt_misc if need be and registers qemu for
#                           i386 ELF files (F: the interpreter is opened now, so
#                           that it serves in any mount namespace), left disabled
#   qemu-i386.sh enable     registers it if need be, and enables it
#   qemu-i386.sh disable    disables it (nothing when it is not registered)
#
# While the entry is enabled, every fresh 64-bit Wine prefix also runs its
# 32-bit set-up under emulation (minutes instead of seconds): enable it only
# while 32-bit programs run.
set -euo pipefail

readonly BINFMT=/proc/sys/fs/binfmt_misc
# QEMU_I386_ENTRY: the entry's name when not qemu-i386 (a run of
# scripts/wow64-root.sh in the machine's binfmt_misc names its own).
readonly NAME=${QEMU_I386_ENTRY:-qemu-i386}
[[ $NAME =~ ^[a-z0-9-]+$ ]] || { echo "qemu-i386.sh: QEMU_I386_ENTRY \"$NAME\" is no entry name" >&2; exit 1; }
readonly ENTRY=$BINFMT/$NAME
# A static build: Debian 12's qemu-user-static (its qemu-user's qemu-i386 is not
# static), Debian 13's qemu-user (static there; only its transitional
# qemu-user-static adds the -static name, as a link). QEMU_I386_INTERPRETER:
# another one (scripts/wow64-root.sh registers its root's).
if [[ -n ${QEMU_I386_INTERPRETER:-} ]]; then
  readonly INTERPRETER=$QEMU_I386_INTERPRETER
elif [[ -x /usr/bin/qemu-i386-static ]]; then
  readonly INTERPRETER=/usr/bin/qemu-i386-static
else
  readonly INTERPRETER=/usr/bin/qemu-i386
fi
# An i386 ELF executable or shared object, as qemu's own binfmt script matches it.
readonly MAGIC='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
readonly MASK='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'

die() {
  echo "qemu-i386.sh: $*" >&2
  exit 1
}

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)

write() {
  printf '%s' "$2" | "${sudo[@]}" tee "$1" >/dev/null
}

register() {
  [[ -x $INTERPRETER ]] || die "$INTERPRETER not found (Debian package qemu-user-static; qemu-user on Debian 13)"
  if [[ ! -e $BINFMT/register ]]; then
    "${sudo[@]}" mount -t binfmt_misc binfmt_misc "$BINFMT" || die "cannot mount binfmt_misc on $BINFMT"
  fi
  if [[ ! -e $ENTRY ]]; then
    write "$BINFMT/register" ":$NAME:M::$MAGIC:$MASK:$INTERPRETER:F"
    write "$ENTRY" 0
  fi
}

(($# == 1)) || die "usage: qemu-i386.sh register|enable|disable"
case $1 in
  register) register ;;
  enable)
    register
    write "$ENTRY" 1
    ;;
  disable) [[ ! -e $ENTRY ]] || write "$ENTRY" 0 ;;
  *) die "usage: qemu-i386.sh register|enable|disable" ;;
esac
