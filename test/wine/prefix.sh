#!/usr/bin/env bash
# Makes the Wine prefix that the scenarios share (once; later runs find it made)
# and checks that a program starts in it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scenario.sh"
scenario_begin prefix
inspect text-height Arial -13
expect_equal "LOGPIXELSY of the prefix's screen" 96 "$(fact "$WORK/inspector.out" logpixelsy)"
scenario_passed
