# Find and Replace in the real program: Ctrl+H opens the window, the query is typed on the X
# server's Thai layout and the replacement on the built-in one (F2), Replace All takes whole
# words only, says how many in the window's status line, and one Undo takes it all back.
source "$(dirname "$0")/lib.sh"
[ -f "$(dirname "$KANOKPAD")/thai.dic" ] || skip "built without the Thai dictionary"
start_xvfb
# "ตา ตาม ตา" and "ไปตา": ตา stands alone three times, and once inside ตาม.
printf '\xb5\xd2 \xb5\xd2\xc1 \xb5\xd2\r\n\xe4\xbb\xb5\xd2\r\n' >"$E2E_DIR/doc.txt"
cp "$E2E_DIR/doc.txt" "$E2E_DIR/original.txt"
start_app "$E2E_DIR/doc.txt"

keys ctrl+h
check "Ctrl+H opens the window" wait_window "Find and Replace"
FIND=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Find and Replace$' | head -1)
findkeys() {
    xdotool windowfocus --sync "$FIND" 2>/dev/null || true
    xdotool key --delay 60 "$@"
}
# The program reads a key's symbol from the server's layout when it gets to the key, so the
# layout goes back to us only once the query is in: Enter (Find Next) then selects its first
# occurrence in the document, in yellow.
setxkbmap th
findkeys Thai_totao Thai_saraaa Return
check "the query typed on the Thai layout is found" shows findreplace-found yellow -gt 0
setxkbmap us
# To the replacement, and ก on the built-in layout.
findkeys Tab F2 d F2 alt+w

# The status line: the band at the window's foot, left of the buttons.
eval "$(xdotool getwindowgeometry --shell "$FIND")"
band="240x24+$((X + 4))+$((Y + HEIGHT - 30))"
ink() { convert "$SHOTS/$1.png" -crop "$band" +repage -threshold 50% -negate -format '%[fx:int(mean*w*h+0.5)]' info:; }
shot findreplace-before
check "the status line was empty" equals "$(ink findreplace-before)" "0"
findkeys alt+a
status_inked() { [ "$(ink findreplace-after)" -gt 20 ]; }
check "Replace All says what it did in the status line" shot_until findreplace-after status_inked

keys ctrl+s
check "whole words were replaced, ตาม was not" eventually expect_bytes "$E2E_DIR/doc.txt" \
    '\xa1 \xb5\xd2\xc1 \xa1\r\n\xe4\xbb\xa1\r\n'
check "the document is saved" eventually title_is "$E2E_DIR/doc.txt-KANOKPAD"
keys ctrl+z ctrl+s
check "one Undo takes back every replacement" eventually cmp -s "$E2E_DIR/doc.txt" "$E2E_DIR/original.txt"
finds_shown() { equals "$(xdotool search --onlyvisible --name '^Find and Replace$' | wc -l)" "$1"; }
keys ctrl+h
check "Ctrl+H shows it again" eventually finds_shown 1
findkeys Escape
check "Esc closes it" eventually finds_shown 0
finish
