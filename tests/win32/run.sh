#!/usr/bin/env bash
# Runs a Windows test program under Wine with an X server of its own:
#   run.sh WINE PROGRAM.exe [ARGS...]
# The Wine prefix's server is ended before the X server, so that no Wine process outlives the
# display it was started on.
WINE=${1:?usage: $0 WINE PROGRAM.exe [ARGS...]}
shift
source "$(dirname "$0")/../e2e/lib.sh" "$1"
start_xvfb
status=0
"$WINE" "$@" || status=$?
"$(dirname "$WINE")/wineserver64" -k 2>/dev/null || true
"$(dirname "$WINE")/wineserver64" -w 2>/dev/null || true
exit "$status"
