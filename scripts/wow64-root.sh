#!/usr/bin/env bash
# A Debian 13 root for the i686 program under Wine's WoW64: Debian 13's Wine
# sets up a WoW64 prefix and starts a 32-bit program in seconds where Debian
# 12's takes minutes (both emulated by qemu, the kernel here runs no 32-bit
# code). Made once per machine with debootstrap from the machine's own mirror,
# cached under /var/tmp; the project is seen inside at its own path.
#
#   wow64-root.sh make          makes the root if it is missing or was made from
#                               another package list
#   wow64-root.sh run <cmd...>  makes it if need be, then runs cmd inside it, in
#                               the current folder (which must lie in the project)
#
# A run has its own user, mount, PID and network namespaces: qemu's binfmt_misc
# entry is registered in the run's own binfmt_misc (Linux 6.7 and later), so the
# host's entries are never seen or touched, and its loopback, X displays and
# Firebird ports are its own. Before 6.7, or in a chroot, the run adds an entry
# of its own to the machine's binfmt_misc and removes it at its end. Needs root
# (sudo when not root).
#
# Settings (environment): WOW64_ROOT_DIR, where the root is kept (default
# /var/tmp/tests-wow64-root).
set -euo pipefail

readonly SUITE=trixie
readonly DIR=${WOW64_ROOT_DIR:-/var/tmp/tests-wow64-root}
readonly ROOT=$DIR/root
readonly SOURCES=/etc/apt/sources.list.d/debian.sources
readonly CLEAN_PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
# What the WoW64 scenarios call: Wine and its 32-bit half, winegcc for the
# bridge and the 32-bit Firebird client behind it, qemu, the X tools, ctest.
readonly PACKAGES=(
  wine wine64 wine64-tools g++-multilib qemu-user qemu-user-static cmake
  xvfb xauth xdotool imagemagick x11-utils iproute2 procps fonts-liberation fonts-wine
  python3 file firebird3.0-server firebird3.0-utils
)
# Installed once qemu runs i386 programs: some of their maintainer scripts run them.
readonly I386_PACKAGES=(wine32:i386 libwine-dev:i386 libfbclient2:i386)
SELF=$(readlink -f "$0")
readonly SELF
PROJECT=$(cd "$(dirname "$SELF")/.." && pwd)
readonly PROJECT

die() {
  echo "wow64-root.sh: $*" >&2
  exit 1
}
say() { echo "wow64-root.sh: $*" >&2; }

if [[ $(id -u) -ne 0 ]]; then
  exec sudo --preserve-env=WOW64_ROOT_DIR bash "$SELF" "$@"
fi

# What the root is made from: a root made from other lists is made again.
recipe() {
  printf '%s\n' "$SUITE" "${PACKAGES[@]}" "${I386_PACKAGES[@]}" | sha256sum | cut -d' ' -f1
}

# The URI of the deb822 stanza of the host's sources whose Suites hold the word $1.
mirror_of() {
  awk -v want="$1" '
    function flush() { if (!found && uri != "" && (" " suites " ") ~ (" " want " ")) { print uri; found = 1 } uri = ""; suites = "" }
    /^[[:space:]]*$/ { flush(); next }
    /^URIs:/ { uri = $2 }
    /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
    END { flush() }' "$SOURCES"
}

# --- namespaces ------------------------------------------------------------------
# Every run, and the making of the root, is the first process of new user,
# PID, mount and network namespaces: uids and gids map to themselves (root
# stays root for files), binfmt_misc mounted inside is a new, empty instance,
# and nothing started inside outlives the run.

# Maps uids and gids 0.. to themselves in the user namespace of the PID written
# to $1 (once it has one), then writes to the fifo $2.
map_ids() {
  local pidfile=$1 fifo=$2 pid="" i
  for ((i = 0; i < 200; i++)); do
    [[ -s $pidfile ]] && pid=$(<"$pidfile")
    [[ -n $pid && $(readlink "/proc/$pid/ns/user") != "$(readlink /proc/self/ns/user)" ]] && break
    sleep 0.05
  done
  echo '0 0 4294967295' >"/proc/$pid/uid_map"
  echo '0 0 4294967295' >"/proc/$pid/gid_map"
  echo go >"$fifo"
}

# A binfmt_misc of a user namespace's own needs Linux 6.7 or later, and a
# chrooted process (a check run in a chroot) gets no user namespace: without
# them a run has the binfmt_misc of the machine (or of the chroot's container),
# whose qemu entry the scenarios' fixture enables only while they run.
own_binfmt_misc() {
  [[ $(printf '%s\n' 6.7 "$(uname -r)" | sort -V | head -n 1) == 6.7 ]] && unshare --user true 2>/dev/null
}

# in_namespaces [--net] <cmd...>: runs "wow64-root.sh _inside <cmd...>" in the
# namespaces; --net: a network namespace too (its own loopback, nothing else).
in_namespaces() {
  local sync status=0 helper net=() own_net=no
  if [[ $1 == --net ]]; then
    net=(--net)
    own_net=yes
    shift
  fi
  if ! own_binfmt_misc; then
    unshare --pid --mount "${net[@]}" --fork --propagation private -- \
      bash "$SELF" _inside "$own_net" machine "$@" || status=$?
    return "$status"
  fi
  sync=$(mktemp -d "$DIR/.ns.XXXXXX")
  mkfifo "$sync/go"
  map_ids "$sync/pid" "$sync/go" &
  helper=$!
  # shellcheck disable=SC2016 # expanded by the inner bash
  bash -c 'echo "$$" >"$0"; exec "$@"' "$sync/pid" \
    unshare --user --pid --mount "${net[@]}" --fork --propagation private -- \
    bash -c 'read -r _ <"$0"; exec "$@"' "$sync/go" bash "$SELF" _inside "$own_net" own "$@" || status=$?
  kill "$helper" 2>/dev/null || true
  wait "$helper" 2>/dev/null || true
  rm -rf -- "$sync"
  return "$status"
}

readonly BINFMT=/proc/sys/fs/binfmt_misc

# Inside the namespaces (yes|no: a network namespace of its own, whose
# loopback is brought up; own|machine: whose binfmt_misc): the root's mounts,
# the root's qemu in binfmt_misc (F: opened now), then the command in the root.
#
# In a binfmt_misc of its own the entry is qemu-i386, as on a machine. In the
# machine's, the run registers the root's qemu under a name of its own and
# removes it when the command ends: the kernel tries the newest entry first,
# so while the fixture has it enabled it serves before the machine's qemu
# (Debian 12's 7.2 starts Debian 13's 32-bit Wine several times slower than
# the root's qemu 10 does). The machine's own entry is left as it is; a run
# killed by SIGKILL leaves its entry behind.
inside() {
  local own_net=$1 binfmt=$2 status=0
  shift 2
  entry=qemu-i386
  mount -t proc proc /proc
  mount -t binfmt_misc binfmt_misc "$BINFMT" ||
    die "cannot mount binfmt_misc (in a user namespace: Linux 6.7 or later)"
  # Left disabled: the scenarios' fixture enables it while they run. None
  # before the root's packages have brought qemu.
  if [[ -x $ROOT/usr/bin/qemu-i386 ]]; then
    if [[ $binfmt == machine ]]; then
      entry=tests-wow64-$(od -An -N4 -tx4 /dev/urandom | tr -d ' ')
      trap 'echo -1 >"$BINFMT/$entry" 2>/dev/null || true' EXIT
    fi
    QEMU_I386_ENTRY=$entry QEMU_I386_INTERPRETER=$ROOT/usr/bin/qemu-i386 bash "$PROJECT/scripts/qemu-i386.sh" register
  fi
  [[ $own_net == no ]] || ip link set lo up
  mount -t proc proc "$ROOT/proc"
  mount -t binfmt_misc binfmt_misc "$ROOT$BINFMT"
  mount --rbind /sys "$ROOT/sys"
  mount --rbind /dev "$ROOT/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$ROOT/tmp"
  mount -t tmpfs -o mode=1777 tmpfs "$ROOT/dev/shm"
  mount --bind /etc/resolv.conf "$ROOT/etc/resolv.conf"
  mkdir -p "$ROOT$PROJECT"
  mount --bind "$PROJECT" "$ROOT$PROJECT"
  local workdir=$1
  shift
  # This bash stays the namespace's first process, which reaps the processes
  # left without their parent, and removes the entry afterwards.
  # shellcheck disable=SC2016 # expanded by the root's bash
  chroot "$ROOT" /usr/bin/env -i HOME=/root "PATH=$CLEAN_PATH" LANG=C.UTF-8 \
    "CI=${CI:-}" "QEMU_I386_ENTRY=$entry" bash -c 'cd "$0" || exit; "$@"; exit "$?"' "$workdir" "$@" || status=$?
  exit "$status"
}

# --- the root ---------------------------------------------------------------------
make_root() {
  local want
  want=$(recipe)
  if [[ -f $DIR/ready && $(<"$DIR/ready") == "$want" ]]; then
    return 0
  fi
  command -v debootstrap >/dev/null || die "debootstrap not found (Debian package debootstrap)"
  [[ -r $SOURCES ]] || die "$SOURCES not found"
  local mirror start=$SECONDS
  mirror=$(mirror_of bookworm)
  [[ -n $mirror ]] || die "no bookworm stanza in $SOURCES: no mirror"
  # A root whose packages failed to install, or that was made from other
  # lists, gets them installed again after its debootstrap.
  if [[ ! -f $DIR/debootstrap.done || $(<"$DIR/debootstrap.done") != "$SUITE" ]]; then
    rm -rf --one-file-system -- "$DIR"
    mkdir -p "$DIR"
    say "debootstrap --variant=minbase $SUITE from $mirror (log $DIR/make.log)"
    # In a user namespace (a container) no device can be made: debootstrap
    # then binds the machine's /dev, as it does in an lxc container.
    local container=""
    mknod "$DIR/.null" c 1 3 2>/dev/null || container=lxc
    rm -f "$DIR/.null"
    container=$container debootstrap --variant=minbase --arch=amd64 "$SUITE" "$ROOT" "$mirror" >"$DIR/make.log" 2>&1 ||
      { tail -n 20 "$DIR/make.log" >&2; die "debootstrap failed (log $DIR/make.log)"; }
    say "debootstrap: $((SECONDS - start)) s"
    echo "$SUITE" >"$DIR/debootstrap.done"
  fi
  rm -f "$ROOT/etc/apt/sources.list"
  sed -e "s/\bbookworm\b/$SUITE/g" "$SOURCES" >"$ROOT/etc/apt/sources.list.d/${SOURCES##*/}"
  # No service starts in the root.
  printf '#!/bin/sh\nexit 101\n' >"$ROOT/usr/sbin/policy-rc.d"
  chmod 755 "$ROOT/usr/sbin/policy-rc.d"
  cat >"$ROOT/root/install.sh" <<EOF
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
dpkg --add-architecture i386
apt-get update -q
apt-get install -y -q --no-install-recommends -o Dpkg::Options::=--force-unsafe-io ${PACKAGES[*]}
EOF
  cat >"$ROOT/root/install-i386.sh" <<EOF
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
bash "$PROJECT/scripts/qemu-i386.sh" enable
trap 'bash "$PROJECT/scripts/qemu-i386.sh" disable' EXIT
apt-get install -y -q --no-install-recommends -o Dpkg::Options::=--force-unsafe-io ${I386_PACKAGES[*]}
apt-get clean
EOF
  local t=$SECONDS
  # In two runs: the second registers the qemu that the first installed, for
  # the maintainer scripts of the i386 packages.
  in_namespaces / bash /root/install.sh >>"$DIR/make.log" 2>&1 ||
    { tail -n 20 "$DIR/make.log" >&2; die "apt-get install failed (log $DIR/make.log)"; }
  in_namespaces / bash /root/install-i386.sh >>"$DIR/make.log" 2>&1 ||
    { tail -n 20 "$DIR/make.log" >&2; die "apt-get install of the i386 packages failed (log $DIR/make.log)"; }
  rm -f "$ROOT/root/install.sh" "$ROOT/root/install-i386.sh"
  say "packages: $((SECONDS - t)) s"
  echo "$want" >"$DIR/ready"
  say "root made in $((SECONDS - start)) s: $ROOT ($(du -sh --one-file-system "$ROOT" | cut -f1))"
}

case ${1:-} in
  make) make_root ;;
  run)
    shift
    (($#)) || die "usage: wow64-root.sh run <command...>"
    here=$(pwd)
    [[ $here == "$PROJECT" || $here == "$PROJECT"/* ]] || die "run me from inside $PROJECT"
    make_root
    in_namespaces --net "$here" "$@"
    ;;
  _inside)
    shift
    inside "$@"
    ;;
  *)
    sed -n '2,18p' "$SELF" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
