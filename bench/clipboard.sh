#!/usr/bin/env bash
# Times Copy of all of 100 MB until another program has read it, and Paste of 100 MB of UTF-8
# Thai from another program, in KANOKPAD and in GVim, in turns, under one Xvfb. GVim copies
# the same text as KANOKPAD, in UTF-8.
# Copy: Select All and Copy in KANOKPAD, `:%y+` in GVim; clipread (bench/latency) waits for
# the new owner and reads UTF8_STRING, timing from the key that copies to the owner, the first
# bytes and the last. Paste: xclip offers the UTF-8 file, Ctrl+V in KANOKPAD, "+P in GVim; the
# time runs from the key until the editor's processor time stops growing. Memory is the
# editor's peak resident set during the step (reset before it) less its resident set before.
# Usage: bench/clipboard.sh BUILD_DIR TIS620-FILE UTF8-FILE [ROUNDS]
# Prints one line per step and editor: "copy kanokpad owner MS first MS total MS bytes N grow KB"
# and "paste kanokpad total MS grow KB". SKIP_GVIM=1 times KANOKPAD alone, PASTE_ONLY=1 the
# paste step alone.
set -euo pipefail
build=$1 tis=$2 utf=$3 rounds=${4:-3}
work=$(mktemp -d /tmp/kanokpad-clip.XXXXXX)
# The program's state stays in a folder of our own, emptied after each instance.
export XDG_STATE_HOME=$work/state
XVFB_PID= GROUP=
cleanup() {
    [ -n "$GROUP" ] && kill -KILL -- "-$GROUP" 2>/dev/null || true
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

iconv -f TIS-620 -t UTF-8 "$tis" >"$work/copy-utf8.txt"
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
XVFB_PID=$!
read -r -t 20 n <"$work/display"
export DISPLAY=:$n

window() { # window TITLE-REGEX: the editor's window once its title shows the document
    for _ in $(seq 1200); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.05
    done
    return 1
}
rss() { awk "/^$2:/ { print \$2 }" "/proc/$1/status"; }
cputicks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
pidof_window() { xdotool getwindowpid "$1"; }

start() { # start EDITOR FILE-OR-EMPTY: sets WIN and PID
    local title
    case $1 in
    kanokpad)
        setsid env -u QT_QPA_PLATFORM "$build/kanokpad" ${2:+"$2"} >"$work/app.log" 2>&1 &
        title=${2:+/$(basename "$2" | sed 's/\./\\./g')}
        title="${title:-^noname\\.txt}-KANOKPAD$"
        ;;
    gvim)
        setsid gvim -f -u NONE -U NONE -N -n -i NONE --cmd 'set shortmess+=I' ${2:+"$2"} \
            >"$work/app.log" 2>&1 &
        title=${2:+$(basename "$2" | sed 's/\./\\./g') .*}
        title="^${title:-.*No Name.*}- VIM$"
        ;;
    esac
    GROUP=$!
    WIN=$(window "$title")
    PID=$(pidof_window "$WIN")
    xdotool windowfocus --sync "$WIN"
    sleep 0.5
}

stop() {
    kill -TERM -- "-$GROUP" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 -- "-$GROUP" 2>/dev/null || break; sleep 0.1; done
    kill -KILL -- "-$GROUP" 2>/dev/null || true
    GROUP=
    # An instance killed with a pasted text leaves its recovery journal: the next round's start
    # would stop at the question to recover it.
    rm -rf "$XDG_STATE_HOME"
}

copy() { # copy EDITOR
    start "$1" "$2"
    printf x | xclip -selection clipboard -i
    if [ "$1" = kanokpad ]; then xdotool key --delay 100 alt+e a; else xdotool type ':%y+'; fi
    sleep 0.3
    local before
    before=$(rss "$PID" VmRSS)
    echo 5 >"/proc/$PID/clear_refs"
    coproc reader { "$build/clipread" 120 2>&1; }
    read -r _ <&"${reader[0]}"
    if [ "$1" = kanokpad ]; then xdotool key ctrl+c; else xdotool key Return; fi
    local out
    read -r out <&"${reader[0]}" || out="failed"
    wait "$reader_PID" 2>/dev/null || true
    echo "copy $1 $out grow $(($(rss "$PID" VmHWM) - before))"
    stop
}

paste() { # paste EDITOR
    start "$1" ""
    xclip -selection clipboard -i "$utf"
    local before
    before=$(rss "$PID" VmRSS)
    echo 5 >"/proc/$PID/clear_refs"
    local t0 ticks last now
    ticks=$(cputicks "$PID")
    t0=$(date +%s%N)
    if [ "$1" = kanokpad ]; then xdotool key ctrl+v; else xdotool type '"+P'; fi
    last=$t0
    # Done when the editor's processor time has not grown for half a second.
    while :; do
        sleep 0.01
        now=$(cputicks "$PID")
        if [ "$now" != "$ticks" ]; then
            ticks=$now
            last=$(date +%s%N)
        elif [ $(($(date +%s%N) - last)) -gt 500000000 ]; then
            break
        fi
    done
    echo "paste $1 total $(((last - t0) / 1000000)) grow $(($(rss "$PID" VmHWM) - before))"
    stop
}

for _ in $(seq "$rounds"); do
    if [ -z "${PASTE_ONLY:-}" ]; then
        copy kanokpad "$tis"
        [ -n "${SKIP_GVIM:-}" ] || copy gvim "$work/copy-utf8.txt"
    fi
    paste kanokpad
    [ -n "${SKIP_GVIM:-}" ] || paste gvim
done
