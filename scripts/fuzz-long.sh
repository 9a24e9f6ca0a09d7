#!/usr/bin/env bash
# Each libFuzzer target for a million executions (or the number given), one
# after the other, from the committed seeds, under AddressSanitizer and UBSan.
# What a run learns stays in build/native-asan/fuzz/corpus/<target>, so a later
# run goes on from there. A crash stops the script with the input that made it
# (build/native-asan/fuzz/crash-*): make it a regular test.
#   bash scripts/fuzz-long.sh [executions] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-1000000}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_locator fuzz_dpb fuzz_layout fuzz_glyph fuzz_message)

bash scripts/install-deps.sh
cmake --preset native-asan >/dev/null
cmake --build --preset native-asan -j 2 --target "${targets[@]}" >/dev/null

declare -A seeds=(
  [fuzz_locator]="" [fuzz_dpb]=""
  [fuzz_layout]="resources/layout fuzz/corpus/layout"
  [fuzz_glyph]="resources/pictures fuzz/corpus/glyph"
  [fuzz_message]="fuzz/corpus/message"
)
for target in "${targets[@]}"; do
  corpus=build/native-asan/fuzz/corpus/$target
  mkdir -p "$corpus"
  start=$SECONDS
  # shellcheck disable=SC2046,SC2086 # the seed folders are separate words
  (cd build/native-asan/fuzz && "./$target" -runs="$runs" -print_final_stats=1 \
    "${corpus#build/native-asan/fuzz/}" $(for d in ${seeds[$target]}; do echo "$OLDPWD/$d"; done)) \
    >"build/native-asan/fuzz/$target.log" 2>&1 || {
    tail -n 30 "build/native-asan/fuzz/$target.log" >&2
    echo "$target: FAILED, see build/native-asan/fuzz/$target.log" >&2
    exit 1
  }
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/native-asan/fuzz/$target.log")
  echo "$target: $execs executions in $((SECONDS - start)) s, no finding"
done
