#!/usr/bin/env bash
# Runs a Windows test program under Wine with an X server of its own:
#   run.sh WINE PROGRAM.exe [ARGS...]
# With KANOKPAD_WINE_DPI set, Wine's screen has that many dots per inch for the run. The Wine
# prefix's server is ended before the X server, so that no Wine process outlives the display
# it was started on, and so that the resolution is read anew.
WINE=${1:?usage: $0 WINE PROGRAM.exe [ARGS...]}
shift
source "$(dirname "$0")/../e2e/lib.sh" "$1"
wineserver=$(dirname "$WINE")/wineserver64
logpixels() { # logpixels [DPI]: sets the resolution, or with none puts back the default
    local key='HKCU\Control Panel\Desktop'
    if [ $# -gt 0 ]; then
        "$WINE" reg add "$key" /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
    else
        "$WINE" reg delete "$key" /v LogPixels /f >/dev/null 2>&1 || true
    fi
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
}
[ -n "${KANOKPAD_WINE_DPI:-}" ] && logpixels "$KANOKPAD_WINE_DPI"
start_xvfb
status=0
"$WINE" "$@" || status=$?
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
[ -n "${KANOKPAD_WINE_DPI:-}" ] && logpixels
exit "$status"
