# The recovery journal on the real program: Thai typed and then the program killed (kill -9,
# the X server gone, SIGTERM, SIGHUP, SIGINT); at the next start the question, Yes and the
# text back under its name, modified; No asks once more, and then the journal is gone.
source "$(dirname "$0")/lib.sh"
start_xvfb
d=$E2E_DIR
export E2E_KEEP_JOURNALS=1
journals() { find "$XDG_STATE_HOME/kanokpad" -name 'journal-*' 2>/dev/null | wc -l; }

focus_box() {
    local box
    box=$(xdotool search --onlyvisible --pid "$APP_PID" | grep -vx "$WIN" | head -1)
    xdotool windowfocus --sync "$box" 2>/dev/null || true
}

# The journal holds these TIS-620 bytes: they are on disk.
journaled() { # journaled BYTES
    local f
    for f in "$XDG_STATE_HOME"/kanokpad/journal-*; do
        [ -f "$f" ] && grep -qaF "$1" "$f" && return 0
    done
    return 1
}

# The next start asks; Yes (Enter, the default) brings the text back under its name, which
# Save As then writes.
recovered() { # recovered SHOT EXPECTED-BYTES-FILE
    start_app
    wait_for 10 windows_are 2 || { echo "  no question at start"; return 1; }
    shot "$1"
    focus_box
    xdotool key Return
    wait_for 10 windows_are 1 || return 1
    equals "$(title)" "noname.txt-KANOKPAD" || return 1
    rm -f "$d/out.txt"
    save_as "$d/out.txt"
    wait_for 10 test -s "$d/out.txt" || return 1
    cmp -s "$d/out.txt" "$2" || { echo "  got [$(bytes "$d/out.txt")]"; return 1; }
}

thai=$'\xCA\xC7\xD1\xCA\xB4\xD5' # สวัสดี in TIS-620
# The journal is written while the typing goes on, its text split between a base and the
# edits after it: it is up to date once it holds the last letter, typed last and only once.
lastletter=$'\xD5'
printf '%s\r\n' "$thai" >"$d/expected.txt"

# ---- kill -9 once the journal has the text ----
start_app
check "an unmodified document writes no journal" equals "$(journals)" 0
typein "สวัสดี"
# Within a second of the last change, on a machine that is not too busy.
check "the journal soon has the typing" wait_for 5 journaled "$lastletter"
check "the journal is private" equals "$(stat -c %a "$(ls "$XDG_STATE_HOME"/kanokpad/journal-*)")" 600
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
check "after kill -9 the text is recovered" recovered recovery-question "$d/expected.txt"
check "saved, it has no journal" wait_for 5 [ "$(journals)" -eq 0 ]
stop_app

# ---- each signal: everything typed, with no wait ----
for sig in TERM HUP INT; do
    start_app
    typein "สวัสดี"
    kill -s "$sig" "$APP_PID"
    check "SIG$sig ends the program" app_ended
    check "after SIG$sig everything typed is recovered" recovered "recovery-$sig" "$d/expected.txt"
    stop_app
done

# ---- the X server goes away ----
start_app
typein "สวัสดี"
wait_for 5 journaled "$lastletter"
kill "$XVFB_PID"
check "without its display the program ends" app_ended
start_xvfb
check "after the X server went away the text is recovered" recovered recovery-x "$d/expected.txt"
stop_app

# ---- No, then Yes to deleting: the journal goes; No to deleting keeps it ----
start_app
typein "x"
wait_for 5 journaled x
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
for delete in n y; do
    start_app
    wait_for 10 windows_are 2
    focus_box
    xdotool key Escape # No
    check "No asks once more ($delete)" wait_for 10 windows_are 2
    focus_box
    [ $delete = y ] && xdotool key Return || xdotool key Escape
    wait_for 10 windows_are 1
    check "the document is a new one" equals "$(title)" "noname.txt-KANOKPAD"
    stop_app
done
check "the journal is gone" equals "$(journals)" 0
finish
