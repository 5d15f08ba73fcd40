#!/usr/bin/env bash
# How much a sudden end loses: Thai typed into the real program, which is then killed at a
# random moment (kill -9, or its X server killed); at the next start Yes recovers the text,
# which must hold every letter typed more than a second before the end.
#   bench/kill_recovery.sh build/kanokpad [RUNS] [program|xserver]
set -uo pipefail
runs=${2:-20}
mode=${3:-program}
source "$(dirname "$0")/../tests/e2e/lib.sh" "$(realpath "$1")"
start_xvfb
d=$E2E_DIR
letters=(ก า ร ท ด ส อ บ ภ า ษ า ไ ท ย)
ms() { date +%s%3N; }
whole=0
for run in $(seq "$runs"); do
    start_app
    count=$((RANDOM % 30 + 25))
    typed=() stamps=()
    for i in $(seq "$count"); do
        c=${letters[$(((i - 1) % ${#letters[@]}))]}
        xdotool type --delay 60 "$c"
        typed+=("$c") stamps+=("$(ms)")
    done
    # The end comes a random moment after the last letter, up to a second and a half.
    sleep "0.$((RANDOM % 10))$((RANDOM % 10))"
    end=$(ms)
    if [ "$mode" = xserver ]; then kill "$XVFB_PID"; else kill -9 "$APP_PID"; fi
    wait "$APP_PID" 2>/dev/null || true
    [ "$mode" = xserver ] && start_xvfb
    needed=0
    for t in "${stamps[@]}"; do [ $((end - t)) -gt 1000 ] && needed=$((needed + 1)); done
    start_app
    got=""
    if wait_for 10 windows_are 2; then
        box=$(xdotool search --onlyvisible --pid "$APP_PID" | grep -vx "$WIN" | head -1)
        xdotool windowfocus --sync "$box" 2>/dev/null || true
        xdotool key Return
        wait_for 10 windows_are 1
        save_as "$d/out$run.txt" && wait_for 10 test -s "$d/out$run.txt"
        got=$(tr -d '\r\n' <"$d/out$run.txt" | iconv -f TIS-620 -t UTF-8)
    fi
    want=$(printf '%s' "${typed[@]}")
    # A prefix of what was typed, at least as long as what was typed a second before the end.
    n=${#got}
    ok=no
    [ "${want:0:$n}" = "$got" ] && [ "$n" -ge "$needed" ] && ok=yes && whole=$((whole + 1))
    echo "run $run: typed ${#want}, of which $needed over a second before the end; recovered $n ($ok)"
    stop_app
    rm -rf "$XDG_STATE_HOME"
done
echo "$whole of $runs runs recovered everything typed up to a second before the end ($mode)"
