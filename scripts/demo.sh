#!/usr/bin/env bash
# The program's main job on this Linux machine: the real tests.exe, started
# under Wine from the application's share \\127.0.0.1\Partage\Appli (with its
# rep.ini), tests a private Firebird 3 server holding the application's two
# databases through the real Firebird client. Prints the report.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
echo "Building tests.exe (MinGW-w64, x86_64)..."
cmake --preset mingw-x86_64 >/dev/null
cmake --build --preset mingw-x86_64 -j 2 >/dev/null

build=build/mingw-x86_64
xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/demo-run.sh \
  --state "$build/test/wine" \
  --inspector "$build/test/wine/inspector.exe" \
  --tests "$build/src/tests.exe" \
  --gds32 "$build/test/fakeclient/gds32.dll" \
  --gds32-nosqlcode "$build/test/fakeclient/nosqlcode/gds32.dll" \
  --probe "$build/src/error_box_probe.exe" \
  --firebird-script scripts/firebird-server.sh \
  --bridge-script tools/fbbridge/build.sh \
  --screenshot "$PWD/$build/test/wine/demo-window.png"
