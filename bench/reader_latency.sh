#!/bin/bash
# Keystroke to pixels in KANOKPAD with and without assistive technology on the desktop's
# accessibility bus, on an empty document and at the end of 100 MB: accessibility off; on with
# no client; a client of window events only (the toolkit then hands every key to the bus's
# registry and waits for its answer before the window sees it, as it does whenever any client
# listens, so this is the floor of the rows below); a listener of the text's changes and caret
# moves (bench/latency/reader.py --listen-only), which the program then reports; and a reader
# that also reads the character and the line at the caret back at every move. Prints a table
# of the medians and maxima against the first row, then the times of a reader's queries over
# the bus at the end of 100 MB (bench/latency/reader_queries.py).
# usage: bench/reader_latency.sh [BUILD-DIR [KEYSTROKES]]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
keystrokes=${2:-300}
work=$(mktemp -d /tmp/kanokpad-reader.XXXXXX)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -nolisten unix 3>"$fifo" >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 n <"$fifo" || { echo "cannot start Xvfb" >&2; exit 1; }
export DISPLAY=":$n"
"$build/probe_gen" lines "$work/100m.txt" 100000000

await_window() { # await_window TITLE-REGEX
    for _ in $(seq 6000); do
        xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 && return 0
        sleep 0.1
    done
    return 1
}

# measure DOC MODE: prints "median max" of the keystrokes.
measure() {
    local doc=$1 mode=$2 args=() title='^noname\.txt-KANOKPAD$' env=(env -u QT_QPA_PLATFORM)
    [ "$doc" = 100m ] && args=("$work/100m.txt") && title='100m\.txt-KANOKPAD$'
    local bus=() reader= queries=${3:-}
    if [ "$mode" != plain ]; then
        eval "$(dbus-launch --sh-syntax)"
        bus=("$DBUS_SESSION_BUS_PID")
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
        bus+=($!)
        env+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    else
        env+=(-u DBUS_SESSION_BUS_ADDRESS -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON)
    fi
    "${env[@]}" "$build/kanokpad" "${args[@]}" >"$work/app.log" 2>&1 &
    local app=$!
    pids+=("$app" "${bus[@]}")
    local win
    win=$(await_window "$title")
    if [ "$mode" != plain ] && [ "$mode" != bridge ]; then
        local only=()
        [ "$mode" = listener ] && only=(--listen-only)
        [ "$mode" = windows ] && only=(--windows-only)
        /usr/bin/python3 "$top/bench/latency/reader.py" "${only[@]}" >"$work/reader.log" 2>&1 &
        reader=$!
        pids+=("$reader")
        for _ in $(seq 200); do grep -q listening "$work/reader.log" && break; sleep 0.1; done
    fi
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    sleep 1
    [ "$doc" = 100m ] && xdotool key --delay 100 ctrl+End Up End
    local out
    if [ -n "$queries" ]; then
        /usr/bin/python3 "$top/bench/latency/reader_queries.py" "$app"
    else
        out=$("$build/latency_probe" "$win" "$keystrokes" 2>/dev/null) || true
        echo "$out" | awk '{ print $4, $8 }'
    fi
    for p in $reader $app "${bus[@]}"; do kill "$p" 2>/dev/null || true; done
    wait "$app" 2>/dev/null || true
    [ "$mode" != plain ] && unset DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID
    return 0
}

# Three ways of listening: none (the bridge idle), a listener that takes the events only,
# and a reader that also reads back at every caret move.
row() { # row DOC LABEL MODE
    read -r m x < <(measure "$1" "$3")
    printf '| %s | %s | %s / %s | %s |\n' "${1/100m/end of 100 MB}" "$2" "$m" "$x" \
        "$(awk "BEGIN { printf \"%.2f\", $m / $base }")"
}
printf '| document | accessibility | median / max ms | median ratio |\n'
printf '|---|---|---|---|\n'
for doc in empty 100m; do
    read -r base x < <(measure "$doc" plain)
    printf '| %s | off | %s / %s | 1.00 |\n' "${doc/100m/end of 100 MB}" "$base" "$x"
    row "$doc" "on, no client" bridge
    row "$doc" "a client of window events only" windows
    row "$doc" "a listener" listener
    row "$doc" "a reader reading back" reader
done

printf '\n| query at the end of 100 MB, over the bus | median ms | max ms |\n|---|---|---|\n'
measure 100m bridge queries | while IFS='|' read -r name median max; do
    printf '| %s | %s | %s |\n' "$name" "$median" "$max"
done
