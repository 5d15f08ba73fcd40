# The mouse palette as a user meets it: F4 shows the letter-group bar under the main window,
# pointing at a cell opens its characters in the popup, clicks type them at the caret; a Thai
# word typed with the mouse alone is saved as its bytes. Shots of the popups of U (vowels below
# the line) and Q (marks above it).
source "$(dirname "$0")/lib.sh"
start_xvfb
: >"$E2E_DIR/word.txt"
start_app "$E2E_DIR/word.txt"

# geometry ID: sets X, Y, WIDTH and HEIGHT of a window.
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }

# The popup: this program's visible window that is neither the main window nor the bar.
popup() {
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        [ "$id" != "$WIN" ] && [ "$id" != "$BAR" ] && echo "$id" && return 0
    done
    return 1
}

# point COL: the pointer onto a cell of the bar; the popup's place and size go to PX PY PW PH.
point() {
    local x=$((21 * $1 + 10))
    [ "$x" -lt 550 ] || x=548 # only the first pixels of the last cell show
    point_at $((BX + x)) $((BY + 10))
    local id
    id=$(popup) || { PW=0; return 0; }
    geometry "$id"
    PX=$X PY=$Y PW=$WIDTH PH=$HEIGHT
}

# pick COL SLOT: types the SLOT-th character (from 0) of a cell's group by a click.
pick() {
    point "$1"
    point_at $((PX + 24 * $2 + 12)) $((PY + 18))
    xdotool click 1
    caught_up
}

# inkwithin SHOT FIRST LAST: the popup in a shot has ink (not yellow), all of it in those rows.
inkwithin() {
    local box h y
    box=$(convert "$SHOTS/$1.png" -crop "${PW}x${PH}+$PX+$PY" +repage -fill white -opaque yellow \
        -bordercolor white -border 1 -format '%@' info:)
    read -r _ h _ y <<<"$(echo "$box" | tr 'x+' '  ')"
    [ "$h" -gt 0 ] && [ $((y - 1)) -ge "$2" ] && [ $((y + h - 2)) -le "$3" ] ||
        { echo "  ink in rows $((y - 1)) to $((y + h - 2))"; return 1; }
}

geometry "$WIN"
MX=$X MY=$Y MH=$HEIGHT
keys F4
check "F4 shows the bar" wait_windows 2
BAR=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^MOUSEINPUT' | head -1)
geometry "$BAR"
BX=$X BY=$Y
check "the bar is 550 by 23" equals "${WIDTH}x$HEIGHT" "550x23"
check "the bar is at the main window's left edge" equals "$BX" "$MX"
check "the bar is halfway down the main window" test "$BY" -gt "$MY" -a "$BY" -lt $((MY + MH / 2 + 12))

point 0
check "the popup of # holds ten digits, under its cell" equals "${PW}x$PH+$PX+$PY" \
    "242x36+$((BX + 4))+$((BY + 23))"
point 25
check "the popup of Z ends 4 pixels short of the bar's right edge" equals "$((PX + PW))" \
    "$((BX + 546))"
point 21
shot palette-U
check "U: the vowels below the line are drawn in rows 26 to 35" inkwithin palette-U 26 35
point 17
shot palette-Q
check "Q: the marks above the line are drawn in rows 2 to 11" inkwithin palette-Q 2 11
point 26
check "the bar's last cell closes the popup" wait_windows 2

# "สวัสดี" with the mouse alone: so sua, wo waen, mai han-akat, so sua, do dek, sara ii.
pick 19 0
pick 22 0
pick 1 1
pick 19 0
pick 4 0
pick 9 1
# A click right of the last slot types nothing.
point 9
point_at $((PX + PW - 1)) $((PY + 18))
xdotool click 1
caught_up
shot palette-word
keys ctrl+s
check "the clicked characters are typed at the caret" \
    eventually expect_bytes "$E2E_DIR/word.txt" '\xCA\xC7\xD1\xCA\xB4\xD5\r\n'

# F4 in the popup closes the bar, and the keyboard goes back to the main window.
point 7
xdotool key F4
check "F4 in the popup closes the bar and the popup" wait_windows 1
xdotool key End x
keys ctrl+s
check "keys after closing the bar go to the main window" \
    eventually expect_bytes "$E2E_DIR/word.txt" '\xCA\xC7\xD1\xCA\xB4\xD5x\r\n'

# The palette does not keep the program running once the main window is closed.
keys F4
wait_windows 2
point 7
menu_item f x
check "Exit ends the program while the palette is open" app_ended
finish
