# Shared by the tests of the real kanokpad.exe under Wine: wine.sh's X server and checks, and
# the program's paths, registry and file dialogs as the tests meet them.
#   source program.sh WINE kanokpad.exe
# E2E_CAUGHTUP names the helper that waits for the program to handle what it was sent (the
# Linux build's e2e_caughtup).
source "$(dirname "${BASH_SOURCE[0]}")/wine.sh" "$@"
CAUGHTUP=${E2E_CAUGHTUP:-}
[ -x "$CAUGHTUP" ] || skip "no e2e_caughtup (E2E_CAUGHTUP) to wait on the program with"
APP_RUNNER=$WINE

winepath() { "$WINE" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
# The registry value of the program's own key, as reg query prints it: its data alone.
regvalue() {
    "$WINE" reg query "HKCU\\Software\\KANOKPAD\\$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v v="$2" '$1 == v { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
dialog_shown() { wait_for 30 has_window "$1"; }
# choose_in TITLE PATH: the file dialog of that title takes the path and is accepted.
choose_in() {
    dialog_shown "$1" || return 1
    local d
    d=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" | head -1)
    xdotool windowfocus --sync "$d"
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
}
