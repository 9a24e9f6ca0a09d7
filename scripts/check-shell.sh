#!/usr/bin/env bash
# Runs shellcheck over every shell script of the project: scripts/, the test and
# benchmark scripts and the CI entry point (settings in .shellcheckrc).
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.sh' .ci/run)
((${#files[@]})) || { echo "check-shell: no scripts found" >&2; exit 1; }
shellcheck "${files[@]}"
echo "shellcheck: ${#files[@]} scripts clean"
