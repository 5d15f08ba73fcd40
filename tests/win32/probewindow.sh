# Shared by the tests that drive a probe from the X side: a Windows program that shows a window
# titled probe-KANOKPAD, prints "ready" once it is shown, then a line for each thing it got.
# Sourced after wine.sh.
log=$E2E_DIR/probe.log
# start_probe: the probe started, its window (WIN) shown and holding the keyboard.
start_probe() {
    "$WINE" "$KANOKPAD" >"$log" 2>"$E2E_DIR/probe.err" &
    APP_PID=$!
    wait_for 60 grep -q ready "$log" || { cat "$E2E_DIR/probe.err" >&2; exit 1; }
    WIN=
    wait_for 30 eval 'WIN=$(xdotool search --name "probe-KANOKPAD" | head -1); [ -n "$WIN" ]'
    xdotool windowfocus --sync "$WIN"
}
# The probe goes first, and ends with Wine's server.
stop_probe() {
    [ -n "${APP_PID:-}" ] && kill "$APP_PID" 2>/dev/null || true
    stop_wine
}
# mark, then since GREP-ARGS...: the lines that the probe printed after the mark and that grep
# lets through, on one line; the probe keeps writing where it was, so its output is never cut
# short.
mark() { seen=$(wc -l <"$log"); }
since() { tail -n +$((seen + 1)) "$log" | grep "$@" | tr -d '\r' | tr '\n' ' '; }
