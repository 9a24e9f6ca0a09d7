#!/usr/bin/env bash
# Every test of the project, on a fresh Debian 12 or 13 machine: installs what it
# needs, builds the four presets, and runs
#   - the native unit tests and the tests against a private Firebird server
#     (which the tests start and stop themselves),
#   - the same under AddressSanitizer and UndefinedBehaviorSanitizer, with short
#     runs of the fuzzers,
#   - the checks of the Windows binaries (both architectures),
#   - the real x86_64 program under Wine and Xvfb,
#   - the real i686 program under Wine's WoW64, its 32-bit half emulated by
#     qemu, in a Debian 13 root (the WoW64 scenarios through
#     scripts/test-i686.sh: ctest -L wow64 in the mingw-i686 tree),
#   - the release archive, built twice: it must come out the same, unsigned and
#     signed with a throw-away certificate, whose signatures must verify; and
#     signing refused for a wrong password, a certificate not for code signing
#     and an expired one,
#   - a smoke run of the benchmark,
#   - shellcheck over every shell script, and the layout of every source.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=2

step() { printf '\n=== %s\n' "$*"; }

# Every test stage runs even when an earlier one failed, so that one run shows
# every failure; the script fails at the end if any stage did. Each step's time
# is printed after it and again in the summary, to see where a run's time goes.
failed=()
times=()
timed() {
  local name=$1 start=$SECONDS status=0; shift
  step "$name"
  "$@" || status=$?
  times+=("$(printf '%5d s  %s%s' $((SECONDS - start)) "$name" "$( ((status == 0)) || echo ' (FAILED)')")")
  echo "--- $name: $((SECONDS - start)) s"
  return "$status"
}
stage() {
  timed "$@" || failed+=("$1")
}

timed "Installing the packages" bash scripts/install-deps.sh

build_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
}

for preset in native native-asan mingw-x86_64 mingw-i686; do
  timed "Building $preset" build_preset "$preset"
done

stage "Native tests" ctest --preset native -j "$jobs"
stage "Native tests under AddressSanitizer and UBSan" ctest --preset native-asan -j "$jobs"
stage "Windows binaries" bash scripts/check-windows-binaries.sh build/mingw-x86_64 build/mingw-i686
stage "The program under Wine" ctest --test-dir build/mingw-x86_64 --output-on-failure
stage "The i686 program under Wine's WoW64 (emulated by qemu), in a Debian 13 root" bash scripts/test-i686.sh
stage "The release archive, built twice from clean folders: the same bytes, unsigned and signed (a throw-away authority)" \
  bash test/signing/release-signing.sh
stage "Benchmark (smoke run; run build/native/bench/run_tests_bench by hand for figures)" \
  bash scripts/bench.sh --benchmark_min_time=0.05
stage "Shell scripts (shellcheck)" bash scripts/check-shell.sh
stage "Source layout (clang-format)" bash scripts/check-format.sh
stage "Includes point downward" bash scripts/check-includes.sh

step "Times"
printf '%s\n' "${times[@]}"
echo "$SECONDS s in all"

if ((${#failed[@]})); then
  step "Failed:"
  printf '  - %s\n' "${failed[@]}"
  exit 1
fi
step "All tests passed"
