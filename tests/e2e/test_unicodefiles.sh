# UTF-8 and TIS-620 Thai files on the real program: each opens as Thai and saves back in its
# own encoding, and a UTF-8 file that would lose characters opens only after a Yes.
source "$(dirname "$0")/lib.sh"
start_xvfb

utf8=$'\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5' # สวัสดี
tis=$'\xCA\xC7\xD1\xCA\xB4\xD5'                                                 # the same in TIS-620
printf '%s world\n\xE2\x80\x9Cquoted\xE2\x80\x9D\n' "$utf8" >"$E2E_DIR/utf8.txt"
printf '%s world\r\n\x93quoted\x94\r\n' "$tis" >"$E2E_DIR/tis.txt"
printf '%s caf\xC3\xA9\n' "$utf8" >"$E2E_DIR/lossy.txt"

# The main window, whose title ends with -KANOKPAD (a question box has the same title).
main_window() { wait_for 10 main_found; }
main_found() {
    WIN=$(xdotool search --onlyvisible --pid "$APP_PID" --name -- '-KANOKPAD$' 2>/dev/null | head -1 || true)
    [ -n "$WIN" ]
}

# answer KEY: the key pressed in the question box, the window made last.
answer() {
    local box
    box=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | sort -n | tail -1)
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    caught_up
    xdotool key "$1"
    caught_up
}

# ---- UTF-8: shown as Thai, saved unchanged apart from CR LF, typing saved as UTF-8 ----
start_app utf8.txt
main_window
# window_ink_is SHOT OP N: the black pixels within the main window (its menu bar alone has
# some 130) compare to N.
window_ink_is() {
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    convert "$SHOTS/$1.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$SHOTS/$1-window.png"
    colour_count_is "$1-window" black "$2" "$3"
}
check "a UTF-8 file shows its Thai letters from the glyph sheet" \
    shot_until unicode-utf8 window_ink_is unicode-utf8 -gt 300
keys ctrl+s
check "an unchanged UTF-8 file saves as it was, its LF breaks too" eventually expect_bytes "$E2E_DIR/utf8.txt" \
    "$utf8 world\n\xE2\x80\x9Cquoted\xE2\x80\x9D\n"
typein "ก"
keys ctrl+s
check "Thai typed into it is saved as UTF-8" eventually expect_bytes "$E2E_DIR/utf8.txt" \
    "\xE0\xB8\x81$utf8 world\n\xE2\x80\x9Cquoted\xE2\x80\x9D\n"
stop_app

# ---- TIS-620: the same Thai on the screen, its bytes kept ----
start_app tis.txt
main_window
same_shots() { equals "$(compare -metric AE "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1 || true)" "0"; }
check "a TIS-620 file looks as its UTF-8 twin" \
    shot_until unicode-tis same_shots unicode-tis unicode-utf8
typein "ก"
keys ctrl+s
check "a TIS-620 file stays TIS-620" eventually expect_bytes "$E2E_DIR/tis.txt" "\xA1$tis world\r\n\x93quoted\x94\r\n"
stop_app

# ---- a file that would lose characters: No keeps the empty document, Yes opens it ----
start_app lossy.txt
check "the question comes before the file is read" wait_windows 2
shot unicode-question
answer Escape # No
main_window
check "after No the document is the new one" eventually title_is "noname.txt-KANOKPAD"
stop_app

start_app lossy.txt
wait_windows 2
answer Return # Yes
main_window
check "after Yes the file is open" eventually title_is "$E2E_DIR/lossy.txt-KANOKPAD"
keys ctrl+s
check "the lost character is saved as ?" eventually expect_bytes "$E2E_DIR/lossy.txt" "$utf8 caf?\n"
finish
