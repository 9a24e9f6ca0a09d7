#!/usr/bin/env bash
# Checks that every C and C++ source is laid out as .clang-format says, with
# one clang-format for every machine: Debian's clang-format-19, 19.1.7 on both
# Debian 12 and 13 (scripts/install-deps.sh installs it). Their default ones
# (14 and 19) lay some code out differently, and so may any other version.
#   bash scripts/check-format.sh         lists the files that differ, fails if any
#   bash scripts/check-format.sh --fix   reformats them in place
set -euo pipefail
cd "$(dirname "$0")/.."

formatter=clang-format-19
command -v "$formatter" >/dev/null || { echo "check-format: $formatter not found (Debian package clang-format-19)" >&2; exit 1; }
# 19.1's releases fix bugs only; a new feature release may lay code out otherwise.
version=$("$formatter" --version)
[[ $version == *"clang-format version 19.1."* ]] ||
  { echo "check-format: $formatter is not clang-format 19.1 ($version)" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.c')
((${#files[@]})) || { echo "check-format: no sources found" >&2; exit 1; }

if [[ ${1:-} == --fix ]]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi
[[ $# -eq 0 ]] || { echo "usage: check-format.sh [--fix]" >&2; exit 2; }

differing=()
for file in "${files[@]}"; do
  "$formatter" --dry-run --Werror "$file" >/dev/null 2>&1 || differing+=("$file")
done
if ((${#differing[@]})); then
  echo "check-format: not laid out as .clang-format says (bash scripts/check-format.sh --fix):" >&2
  printf '  %s\n' "${differing[@]}" >&2
  exit 1
fi
echo "clang-format ${version##*version }: ${#files[@]} sources laid out as .clang-format says"
