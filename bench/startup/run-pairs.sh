#!/usr/bin/env bash
# Inside Xvfb (scripts/with-xvfb.sh): the first run (Alt+T, four successes) of
# two builds of tests.exe side by side, each started afresh by launcher.exe
# from \\127.0.0.1\Partage\<A|B> beside the fake gds32.dll and the standard
# rep.ini, interleaved A B A B ... after one uncounted pair. One line a counted
# run, as launcher.exe writes it with the build's letter:
#   run <A|B> <ms> <peak working set> <peak private bytes>
# For a change that only a run pays for (the first one loads what it needs):
#   run-pairs.sh <state dir> <launcher.exe> <gds32.dll> <tests.exe A> <tests.exe B> <pairs> <out file>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine-env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../test/wine/standard-fixture.sh"
[[ $# -eq 7 ]] || wine_fail "usage: run-pairs.sh <state> <launcher.exe> <gds32.dll> <tests A> <tests B> <pairs> <out>"
state=$1 launcher=$2 gds32=$3 a=$4 b=$5 pairs=$6 out=$7
readonly MAIN_CAPTION='Tests réseau logiciels KVT Krovan'

wine_env_init "$state"
work=$WINE_STATE_DIR/work/run-pairs
rm -rf "$work"
for who in A B; do
  mkdir -p "$work/share/$who"
  cp "$gds32" "$work/share/$who/gds32.dll"
  printf '%s\r\n' "${STANDARD_REP_INI[@]}" >"$work/share/$who/rep.ini"
done
cp "$a" "$work/share/A/tests.exe"
cp "$b" "$work/share/B/tests.exe"
wine_share 127.0.0.1 Partage "$work/share"
# No script: every call of the fake client succeeds at once.
unset FAKE_CLIENT_SCRIPT FAKE_CLIENT_LOG
wine_server_start

: >"$out"
for ((pair = 0; pair <= pairs; pair++)); do
  for who in A B; do
    wine_run --tool --stderr "$work/launcher.err" 120 "$work/launcher.out" "$launcher" run "$MAIN_CAPTION" \
      "\\\\127.0.0.1\\Partage\\$who\\tests.exe" || wine_fail_log "$work/launcher.err" "launcher failed (exit code $WINE_EXIT)"
    ((pair == 0)) || sed "s/^run /run $who /" "$work/launcher.out" >>"$out"
  done
done
wine_env_cleanup
