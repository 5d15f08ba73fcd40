# The command line: --help and --version need no display and open no window, an unknown
# option is an error with the usage, "--" ends the options, and each file named opens in a
# window of its own. The manual page describes every option that --help names.
source "$(dirname "$0")/lib.sh"
MANPAGE=$(dirname "$KANOKPAD")/kanokpad.1

run() { # run ARGS...: the program without a display; sets STATUS, OUT and ERR
    STATUS=0
    env -u DISPLAY -u QT_QPA_PLATFORM "$KANOKPAD" "$@" >"$E2E_DIR/out" 2>"$E2E_DIR/err" || STATUS=$?
    OUT=$(cat "$E2E_DIR/out")
    ERR=$(cat "$E2E_DIR/err")
}

run --help
check "--help exits 0" equals "$STATUS" 0
check "--help prints the usage" equals "$(head -1 <<<"$OUT")" "Usage: kanokpad [FILE...]"
check "--help says nothing else" equals "$ERR" ""
run --version
check "--version exits 0" equals "$STATUS" 0
check "--version prints the version" equals "$OUT" "kanokpad 1.3"
run --bogus a.txt
check "an unknown option exits 2" equals "$STATUS" 2
check "and says which" equals "$(head -1 <<<"$ERR")" "kanokpad: unknown option --bogus"
check "with the usage on stderr" grep -q '^Usage: kanokpad' "$E2E_DIR/err"
check "and nothing on stdout" equals "$OUT" ""
run --print a.txt
check "--print without --pdf exits 2" equals "$STATUS" 2

# Each option of the usage, as the manual page writes it (a minus sign as \-).
check "the manual page has the version" grep -q '"kanokpad 1.3"' "$MANPAGE"
run --help
for option in $(grep -oE -- '--?[a-z]+' <<<"$OUT" | sort -u); do
    check "the manual page describes $option" grep -qF -- "${option//-/\\-}" "$MANPAGE"
done
check "the manual page reads without warnings" \
    equals "$(MANWIDTH=80 man --warnings -l "$MANPAGE" 2>&1 >/dev/null)" ""

start_xvfb
printf 'a\r\n' >"$E2E_DIR/-reverse"
printf 'b\r\n' >"$E2E_DIR/b.txt"
printf 'c\r\n' >"$E2E_DIR/c.txt"
start_app -- -reverse b.txt c.txt
check "after -- a name like an option is a file" title_is "$E2E_DIR/-reverse-KANOKPAD"

# The other files' windows belong to programs of their own.
window_of() { xdotool search --all --onlyvisible --name "^$E2E_DIR/$1-KANOKPAD\$" 2>/dev/null | head -1; }
window_shown() { [ -n "$(window_of "$1")" ]; }
others=()
for name in b.txt c.txt; do
    check "$name opens in a window of its own" wait_for 20 window_shown "$name"
    w=$(window_of "$name")
    [ -n "$w" ] && others+=("$(xdotool getwindowpid "$w")")
done
check "each in a program of its own" equals "$(printf '%s\n' "${others[@]}" "$APP_PID" | sort -u | wc -l)" 3
for pid in "${others[@]}"; do kill "$pid" 2>/dev/null || true; done
finish
