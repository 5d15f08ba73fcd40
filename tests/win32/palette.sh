# Shared by the tests that drive the mouse palette of a Windows program from the X side: its
# bar and popup found, the pointer on a cell, a character clicked. Sourced after wine.sh, with
# PROGRAM the program's file name (as its windows' class names it) and WIN its main window.
#   unmanaged: Wine, not a window manager, stacks the program's windows and gives them the
#   keyboard. No window manager runs here; left to one, the popup would open under the main
#   window. The setting goes when the test ends.
unmanaged() {
    APP_KEY="HKCU\\Software\\Wine\\AppDefaults\\$PROGRAM"
    "$WINE" reg add "$APP_KEY\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
    trap '"$WINE" reg delete "$APP_KEY" /f >/dev/null 2>&1; stop_wine; e2e_cleanup' EXIT
}
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
moveto() { timeout 5 xdotool mousemove --sync "$1" "$2"; }
# The popup: a shown window of the program's that is neither the main window nor the bar.
popup() {
    local id
    for id in $(xdotool search --onlyvisible --classname "$PROGRAM" 2>/dev/null); do
        [ "$id" != "$WIN" ] && [ "$id" != "$BAR" ] && echo "$id" && return 0
    done
    return 1
}
bar_shown() { BAR=$(xdotool search --onlyvisible --name '^MOUSEINPUT' | head -1); [ -n "$BAR" ]; }
# The bar's frame (BARX), which Wine draws itself, and its client area (BX, BY) inside the
# border, under the title.
bar_origin() {
    geometry "$BAR"
    local border=$(((WIDTH - 550) / 2))
    BARX=$X BX=$((X + border)) BY=$((Y + HEIGHT - 23 - border))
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
# "สวัสดี" with the mouse alone: so sua, wo waen, mai han-akat, so sua, do dek, sara ii.
pick_sawasdee() {
    local c
    for c in "19 0" "22 0" "1 1" "19 0" "4 0" "9 1"; do
        pick $c || return 1
    done
}
