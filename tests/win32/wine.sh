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
# The Windows program keeps its recovery journals in the prefix's local application data: as
# for the Linux program, a test's unsaved document leaves none for the next start to offer.
WINE_STATE=${WINEPREFIX:-$HOME/.wine}/drive_c/users/$(id -un)/AppData/Local/KANOKPAD
rm -rf "$WINE_STATE"
eval "lib_$(declare -f stop_app)"
stop_app() {
    lib_stop_app
    [ -n "${E2E_KEEP_JOURNALS:-}" ] || rm -rf "$WINE_STATE"
}
