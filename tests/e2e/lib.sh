# Shared by the end-to-end tests: a private X server, the program started on it, and checks.
# Each test script sources this with the program's path as $1.
set -euo pipefail

KANOKPAD=${1:?usage: $0 path/to/kanokpad}
CAUGHTUP=$(dirname "$KANOKPAD")/e2e_caughtup
E2E_DIR=$(mktemp -d /tmp/kanokpad-e2e.XXXXXX)
SHOTS=${KANOKPAD_SHOTS:-$(dirname "$KANOKPAD")/e2e-shots}
# Recovery journals of the programs a test starts stay with the test, never in the user's.
export XDG_STATE_HOME=$E2E_DIR/state
mkdir -p "$SHOTS"
failures=0
checks=0
# What the program remembers between runs (the window's place, the recent files) stays with the
# test, and so does printing: no printer of the machine's own is offered unless a test starts
# a print server of its own.
export XDG_CONFIG_HOME=$E2E_DIR/config XDG_DATA_HOME=$E2E_DIR/data
export CUPS_SERVER=$E2E_DIR/no-print-server

# running PID: a process this script started in the background is still running. Its number
# alone does not tell: once it has ended, the number may go to another process (a full test
# run uses some 20,000 numbers, where Linux often counts only to 32,768 before wrapping), and
# a kill would hit that one instead.
running() {
    local p
    for p in $(jobs -rp); do [ "$p" = "$1" ] && return 0; done
    return 1
}

# The program is waited for before its folder goes: ended by a signal, it still writes its
# recovery journal there, which would otherwise race the removal.
e2e_cleanup() {
    if [ -n "${APP_PID:-}" ] && running "$APP_PID"; then
        kill "$APP_PID" 2>/dev/null || true
        wait_for 10 eval '! running "$APP_PID"' || kill -9 "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    [ -n "${XVFB_PID:-}" ] && running "$XVFB_PID" && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# The server picks a free display itself, so no two tests share one. It listens only on the
# abstract socket, which ends with the server: a server that ends leaves no socket file behind
# to unlink after the next server on its display has made its own (which once left that server
# unreachable). With -noreset it stays as it is when its last client leaves, instead of
# resetting between one program and the next.
start_xvfb() {
    local fifo="$E2E_DIR/display"
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -nolisten unix -noreset 3>"$fifo" \
        >"$E2E_DIR/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local n
    if ! read -r -t 20 n <"$fifo"; then
        echo "cannot start Xvfb" >&2
        cat "$E2E_DIR/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=":$n"
}

# A server that has gone (seen once under a full CI run, with nothing in its log) is replaced,
# so that the tests after it still run; what became of it goes to the test's output.
server_answers() {
    timeout 10 xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    if running "$XVFB_PID"; then
        echo "the X server on $DISPLAY does not answer: it is replaced" >&2
        kill "$XVFB_PID" 2>/dev/null || true
    else
        local status=0
        wait "$XVFB_PID" || status=$?
        echo "the X server on $DISPLAY had ended (exit status $status): it is replaced" >&2
    fi
    cat "$E2E_DIR/xvfb.log" >&2
    start_xvfb
}

# start_app [ARGS...]: starts the program and waits for its main window. APP_RUNNER, when
# set, is a command the program is started through (such as setpriv, to run as another user).
start_app() {
    server_answers
    # shellcheck disable=SC2086 # APP_RUNNER is a command and its words
    (cd "$E2E_DIR" && exec env -u QT_QPA_PLATFORM ${APP_RUNNER:-} "$KANOKPAD" "$@" >"$E2E_DIR/app.log" 2>&1) &
    APP_PID=$!
    if ! wait_for 20 main_shown; then
        echo "the main window did not appear" >&2
        cat "$E2E_DIR/app.log" "$E2E_DIR/xvfb.log" >&2
        exit 1
    fi
    xdotool windowfocus --sync "$WIN" 2>/dev/null || true
    caught_up || true # a question asked at start keeps the program from answering
}
main_shown() {
    WIN=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name 'KANOKPAD' 2>/dev/null | head -1 || true)
    [ -n "$WIN" ]
}

# caught_up: the program has handled every key and click sent to it so far, and drawn what
# they changed (a modal dialog of its own does not keep it from answering); false if it does
# not answer within ten seconds, or has ended.
caught_up() { "$CAUGHTUP" "$WIN" 10; }

# Ends the program, for a test that starts it again. A program ended with unsaved changes
# leaves its recovery journal, which the next start would offer: only the recovery test keeps
# them (E2E_KEEP_JOURNALS).
stop_app() {
    app_running && kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    [ -n "${E2E_KEEP_JOURNALS:-}" ] || rm -rf "$XDG_STATE_HOME/kanokpad"
}

app_running() { [ -n "${APP_PID:-}" ] && running "$APP_PID"; }

title() { xdotool getwindowname "$WIN"; }
title_is() { equals "$(title)" "$1"; } # for eventually: the title as it is by then

# Keys go to the focused window, as a user's would.
keys() {
    xdotool windowfocus --sync "$WIN" 2>/dev/null || true
    xdotool key --delay 30 "$@"
}

# xdotool types a character missing from the keymap by binding it to a spare key for the
# moment of the press; the program reads the binding when it gets to the press, so it is
# given time to get there (the delay) before the binding changes again, and has handled the
# last one before anything else is typed.
typein() {
    xdotool windowfocus --sync "$WIN" 2>/dev/null || true
    xdotool type --delay 150 "$1"
    caught_up
}

# skip WHY: the test cannot run here; it reports itself skipped.
skip() {
    echo "skipped: $1"
    exit 77
}

check() { # check DESCRIPTION COMMAND...
    local what=$1
    shift
    checks=$((checks + 1))
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}

equals() { [ "$1" = "$2" ] || { echo "  expected [$2], got [$1]"; return 1; }; }

# bytes FILE: the file's bytes, readable in a failure message: printable ASCII as itself and
# every other byte (and the backslash) as \xHH, so that runs of spaces keep their length.
bytes() {
    od -An -v -tx1 "$1" | awk '{
        h = "0123456789abcdef"
        for (i = 1; i <= NF; i++) {
            n = (index(h, substr($i, 1, 1)) - 1) * 16 + index(h, substr($i, 2, 1)) - 1
            if (n >= 32 && n < 127 && n != 92) printf "%c", n; else printf "\\x%s", $i
        }
    }'
}
expect_bytes() { # expect_bytes FILE PRINTF-FORMAT
    printf "$2" >"$E2E_DIR/expected"
    cmp -s "$1" "$E2E_DIR/expected" || {
        echo "  expected [$(bytes "$E2E_DIR/expected")], got [$(bytes "$1")]"
        return 1
    }
}

# The number of pixels of a colour (e.g. yellow) in a shot. The other pixels are marked with
# a near-black first, so that the count holds for black and white as well.
count_colour() { # count_colour SHOT COLOUR
    convert "$SHOTS/$1.png" -fill '#010101' +opaque "$2" -fill white -opaque "$2" \
        -fill black -opaque '#010101' -format '%[fx:int(mean*w*h+0.5)]' info:
}

shot() { import -window root "$SHOTS/$1.png"; }

# surface_origin: SX and SY become the screen position of the text surface's top left pixel,
# which begins below the menu bar: the first white row of the window. Call it while the top
# rows of the window are empty.
surface_origin() {
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    shot surface-origin
    SX=$X
    SY=$((Y + $(convert "$SHOTS/surface-origin.png" -crop "1x80+$((X + 300))+$Y" txt:- |
        awk -F'[,: ]+' '/#FFFFFF/ { print $2; exit }')))
}
# point_at X Y: the pointer to a place on the screen, once it is there and the program has
# seen it come. (xdotool's --sync would wait for ever for a pointer that is there already.)
point_at() {
    [ "$(xdotool getmouselocation 2>/dev/null | cut -d' ' -f1-2)" = "x:$1 y:$2" ] ||
        timeout 5 xdotool mousemove --sync "$1" "$2"
    caught_up
}
# to ROW COL: the pointer to the middle of a cell of the view, at Small.
to() { point_at $((SX + $2 * 12 + 6)) $((SY + $1 * 32 + 16)); }
# shot_until SHOT CHECK...: shots are taken until the check (which reads the shot) passes, for
# up to five seconds; the last shot stays as SHOT.
shot_until() {
    local name=$1
    shift
    for _ in $(seq 50); do
        shot "$name"
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    shot "$name"
    "$@"
}
colour_count_is() { # colour_count_is SHOT COLOUR OP N: compared by OP (test's -eq, -gt...)
    local count
    count=$(count_colour "$1" "$2")
    [ "$count" "$3" "$4" ] || { echo "  $count pixels of $2 in $1, expected $3 $4"; return 1; }
}
# shows SHOT COLOUR OP N: the screen comes to have so many pixels of the colour.
shows() { shot_until "$1" colour_count_is "$@"; }

# The number of this program's windows that are mapped (menus and dialogs are windows).
visible_windows() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }

# ---- waits on conditions, and the error box ----

# wait_for SECONDS CHECK...: the check passes within that long, or false after it. Only the
# last look, the one that failed, says why.
wait_for() {
    local until=$(($(now_us) + $1 * 1000000))
    shift
    until "$@" >/dev/null 2>&1; do
        if [ "$(now_us)" -ge "$until" ]; then
            "$@"
            return
        fi
        sleep 0.1
    done
}
now_us() { echo "${EPOCHREALTIME//[.,]/}"; } # microseconds
# eventually CHECK...: the check passes within ten seconds (the program may still be busy).
eventually() { wait_for 10 "$@"; }

windows_are() { [ "$(visible_windows)" -eq "$1" ]; }
has_window() { xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" >/dev/null 2>&1; }
# wait_window NAME: this program comes to show a window of that name.
wait_window() { wait_for 10 has_window "$1"; }
# wait_windows N: this program comes to show N windows (menus and dialogs count).
wait_windows() { wait_for 10 windows_are "$1" || { echo "  expected $1 windows, got $(visible_windows)"; return 1; }; }
# app_ended: the program comes to an end.
app_ended() { wait_for 10 eval '! app_running'; }

# The program's windows and their names, for a failure's message.
list_windows() {
    for w in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        echo "  window $w: $(xdotool getwindowname "$w")"
    done
}

# The program answers: Alt+E opens its Edit menu and Esc closes it again. A program busy
# with a large file opens it only once it is done, so this waits up to a minute.
answers() {
    keys alt+e
    wait_for 60 windows_are 2 || { list_windows; return 1; }
    xdotool key Escape
    wait_for 10 windows_are 1 || return 1
    xdotool key Escape # and out of the menu bar, which took the keyboard with Alt+E
}

# In a file dialog, once it shows: the path typed into its name box, then Enter once the box
# has it.
choose() {
    focus_dialog
    xdotool type --delay 10 "$1"
    caught_up
    xdotool key Return
    # Keys sent while the dialog is still closing would find no active window. A long load
    # may keep the program busy for longer, and the command may end it.
    caught_up || true
}
# focus_dialog: the keyboard goes to the program's newest window other than the main one (a
# dialog or a question box: without a window manager, some get it only so), which has then
# settled.
focus_dialog() {
    local box
    box=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | grep -vx "$WIN" | sort -n | tail -1 || true)
    [ -n "$box" ] && xdotool windowfocus --sync "$box" 2>/dev/null || true
    caught_up
}

open_file() { # open_file PATH: through the Open command, once its dialog shows
    keys ctrl+o
    wait_for 10 has_window "Open file" && choose "$1"
}

# open_menu MENU: a menu bar entry's menu, by its letter, once it shows and is drawn.
open_menu() {
    local before
    before=$(visible_windows)
    keys "alt+$1"
    wait_for 10 windows_are $((before + 1)) || {
        echo "the menu of Alt+$1 did not open" >&2
        list_windows
        return 1
    }
    caught_up
}
# menu_item MENU ITEM: an item of a menu bar entry, by their letters, once the menu shows.
menu_item() { open_menu "$1" && xdotool key "$2"; }

save_as() { # save_as PATH: through File, Save As, once its dialog shows
    menu_item f a
    wait_for 10 has_window "Save file as" && choose "$1"
}

# error_shown SHOT PATTERN: the error box came, and OK closed it; the error, which the
# program also writes to stderr, matches the extended regular expression PATTERN.
error_shown() {
    wait_for 60 windows_are 2 || { list_windows; return 1; }
    shot "$1"
    focus_dialog
    xdotool key Return
    wait_for 10 windows_are 1 || return 1
    grep -qE "^kanokpad: $2\$" "$E2E_DIR/app.log" || {
        echo "  no such error in the log: $(grep kanokpad: "$E2E_DIR/app.log" | tail -1)"
        return 1
    }
}

finish() {
    echo "$((checks - failures)) passed, $failures failed"
    [ "$failures" -eq 0 ]
}

