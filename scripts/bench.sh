#!/usr/bin/env bash
# The side-by-side benchmark against a private Firebird server that this
# script starts and stops. Arguments go to the benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=build/native/bench/run_tests_bench
[ -x "$bench" ] || { cmake --preset native >/dev/null && cmake --build --preset native -j 2 --target run_tests_bench; }

server=$(mktemp -d /tmp/tests-bench-server.XXXXXX)
trap 'bash scripts/firebird-server.sh stop "$server"; rm -rf "$server"' EXIT
bash scripts/firebird-server.sh start "$server"
FIREBIRD_TEST_ROOT=$server "$bench" --benchmark_color=false "$@"
