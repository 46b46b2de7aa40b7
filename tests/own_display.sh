#!/usr/bin/env bash
# Runs a test command on an X server of its own, started first and stopped after, so that nothing
# the test does reaches the display that DISPLAY names.   Usage: tests/own_display.sh COMMAND [ARGS ...]
set -euo pipefail
source "$(dirname "$0")/../scripts/processes.sh"
start_xvfb
status=0
"$@" || status=$?
exit "$status"
