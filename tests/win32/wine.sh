# Shared by the tests that drive Windows programs under Wine from the X side: lib.sh's checks
# and X server, and Wine's server ended before the X server it was started on.
#   source wine.sh WINE PROGRAM.exe
WINE=${1:?usage: $0 WINE PROGRAM.exe}
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh" "${2:?usage: $0 WINE PROGRAM.exe}"
stop_wine() {
    "$(dirname "$WINE")/wineserver64" -k 2>/dev/null || true
    "$(dirname "$WINE")/wineserver64" -w 2>/dev/null || true
}
trap 'stop_wine; e2e_cleanup' EXIT
start_xvfb
