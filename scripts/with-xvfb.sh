#!/usr/bin/env bash
# Runs a command on a private Xvfb screen (a free display number, its own
# authority), the size of the Wine prefix's virtual desktop (or WINE_XVFB_SIZE,
# for a scenario that makes the desktop larger): the one way the Wine
# scenarios, the demo and the start-up bench get a display.
#
#   [WINE_XVFB_SIZE=WxH] with-xvfb.sh <command> [args...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine-env.sh"
(($# > 0)) || wine_fail "usage: with-xvfb.sh <command> [args...]"
exec xvfb-run -a -s "-screen 0 ${WINE_XVFB_SIZE:-$WINE_SCREEN_SIZE}x24" "$@"
