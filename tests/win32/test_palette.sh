#!/usr/bin/env bash
# The mouse palette's Windows windows under the real pointer and keys from the X server,
# through Wine: F4 shows the bar, pointing at a cell opens its popup, clicks type a Thai word,
# keys in the popup go to the document, and F4 there closes both and gives the keyboard back.
#   test_palette.sh WINE paletteprobe.exe
source "$(dirname "$0")/wine.sh" "$@"
# No window manager runs, so Wine stacks the probe's windows and gives them the keyboard
# itself; it would otherwise leave both to the window manager, and the popup would open under
# the main window.
"$WINE" reg add 'HKCU\Software\Wine\AppDefaults\paletteprobe.exe\X11 Driver' /v Managed /d N /f \
    >/dev/null 2>&1
source "$(dirname "$0")/probewindow.sh"
start_probe
printed() { equals "$(since .)" "$1"; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
moveto() { timeout 5 xdotool mousemove --sync "$1" "$2"; }
# The popup: a shown window of the probe's that is neither the main window nor the bar.
popup() {
    local id
    for id in $(xdotool search --onlyvisible --classname paletteprobe 2>/dev/null); do
        [ "$id" != "$WIN" ] && [ "$id" != "$BAR" ] && echo "$id" && return 0
    done
    return 1
}
# opened COL: the popup stands under that cell (for the cells whose popup fits under them);
# the pointer is moved within the cell until it does, as a window just shown may not yet
# follow the pointer.
opened() {
    wiggle=$((1 - ${wiggle:-0}))
    moveto $((BX + 21 * $1 + 8 + wiggle)) $((BY + 10))
    POPUP=$(popup) || { echo "  no popup"; return 1; }
    geometry "$POPUP"
    [ "$X" -eq $((BARX + 21 * $1 + 4)) ] || { echo "  the popup is at $X,$Y"; return 1; }
}
# point COL: the pointer onto a cell of the bar, and the popup that it opens at PX PY PW.
point() {
    wait_for 10 opened "$1" && PX=$X PY=$Y PW=$WIDTH
}
# pick COL SLOT: the SLOT-th character (from 0) of a cell's group, by a click.
pick() {
    point "$1" && moveto $((PX + 24 * $2 + 12)) $((PY + 18)) && xdotool click 1
}

xdotool key F4
bar_shown() { BAR=$(xdotool search --onlyvisible --name '^MOUSEINPUT' | head -1); [ -n "$BAR" ]; }
check "F4 shows the bar" wait_for 10 bar_shown
# Where the main window says (the probe's place for it), in its frame, which Wine draws
# itself: the client area is inside its border, under its title.
bar_placed() { geometry "$BAR" && equals "$X,$Y" "10,90"; }
check "the bar opens where the main window places it" wait_for 10 bar_placed
border=$(((WIDTH - 550) / 2))
BARX=$X BX=$((X + border)) BY=$((Y + HEIGHT - 23 - border))

check "pointing at # opens its popup under the cell" point 0
check "the popup of # holds the ten digits" equals "$PW" 242
# "สวัสดี" with the mouse alone: so sua, wo waen, mai han-akat, so sua, do dek, sara ii.
mark
for c in "19 0" "22 0" "1 1" "19 0" "4 0" "9 1"; do
    pick $c || true
done
check "clicks in the popup type the word" eventually printed "press ca press c7 press d1 press ca press b4 press d5 "

# The keyboard is the popup's since it opened, and its keys are the document's.
mark
xdotool key End
check "a key in the popup goes to the document" eventually printed "doc 35 "
mark
xdotool key F4
check "F4 in the popup closes the bar and the popup" wait_for 10 eval '! bar_shown && ! popup'
check "the main window takes the keyboard back" eventually printed "back 0 "
stop_probe
finish
