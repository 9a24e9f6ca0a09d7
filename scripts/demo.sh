#!/usr/bin/env bash
# The program's main job on this Linux machine: a private Firebird server with
# the application's two databases, an application folder on a share holding
# rep.ini, and one test run started from that share; prints the report.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset native >/dev/null
cmake --build --preset native -j 2 --target nettest_demo >/dev/null

work=$(mktemp -d /tmp/tests-demo.XXXXXX)
trap 'bash scripts/firebird-server.sh stop "$work/server"; rm -rf "$work"' EXIT
bash scripts/firebird-server.sh start "$work/server"

# The share \\127.0.0.1\Partage, with the program's folder Appli and its rep.ini.
mkdir -p "$work/share/Appli"
printf '[Dirs]\r\nApplication=D:\\Appli\r\nBanques=D:\\Appli\\Banques\r\n' >"$work/share/Appli/rep.ini"

echo "Test run of \\\\127.0.0.1\\Partage\\Appli\\tests.exe:"
echo
FIREBIRD="$work/server/client" build/native/demo/nettest_demo \
  '\\127.0.0.1\Partage\Appli\tests.exe' '\\127.0.0.1\Partage' "$work/share" | iconv -f CP1252 -t UTF-8
