#!/usr/bin/env bash
# The program's main job on this Linux machine: the real tests.exe, started
# under Wine from the application's share \\127.0.0.1\Partage\Appli (with its
# rep.ini), tests a private Firebird 3 server holding the application's two
# databases through the real Firebird client.
#
#   bash scripts/demo.sh [--headless] [--break kvt-password|library-missing]
#
# With a display (DISPLAY set, not under CI) the window opens there and stays
# until you quit it ("Quitter", Alt+Q or the close box). --headless, or no
# display, runs it in Xvfb instead: one run started by Alt+T, the report
# printed, a picture of the window kept. --break spoils the server first, so
# that the report shows a failure: KVT's password changed on the server, or the
# library database missing.
set -euo pipefail
cd "$(dirname "$0")/.."

headless=
demo_break=
while [[ $# -gt 0 ]]; do
  case $1 in
    --headless) headless=1 ;;
    --break)
      [[ $# -ge 2 ]] || { echo "--break needs kvt-password or library-missing" >&2; exit 2; }
      case $2 in
        kvt-password | library-missing) demo_break=$2 ;;
        *) echo "--break: kvt-password or library-missing, not '$2'" >&2; exit 2 ;;
      esac
      shift
      ;;
    -h | --help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
[[ -n ${DISPLAY:-} && -z ${CI:-} ]] || headless=1

bash scripts/install-deps.sh
echo "Building tests.exe (MinGW-w64, x86_64)..."
cmake --preset mingw-x86_64 >/dev/null
cmake --build --preset mingw-x86_64 -j 2 >/dev/null

build=build/mingw-x86_64
args=(
  --state "$build/test/wine"
  --inspector "$build/test/wine/inspector.exe"
  --tests "$build/src/tests.exe"
  --gds32 "$build/test/fakeclient/gds32.dll"
  --gds32-nosqlcode "$build/test/fakeclient/nosqlcode/gds32.dll"
  --probe "$build/test/wine/probe/error_box_probe.exe"
  --firebird-script scripts/firebird-server.sh
  --bridge-script tools/fbbridge/build.sh
  --screenshot "$PWD/$build/test/wine/demo-window.png"
)
export DEMO_BREAK=$demo_break
if [[ -n $headless ]]; then
  xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/demo-run.sh "${args[@]}"
else
  DEMO_INTERACTIVE=1 bash scripts/demo-run.sh "${args[@]}"
fi
