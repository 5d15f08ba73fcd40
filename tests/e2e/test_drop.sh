# Drag and drop from another program's window (a small Qt one, through the X server's drag
# protocol): dropped text goes in at the drop cell as a paste there and is copied, not moved;
# a dropped file still opens.
source "$(dirname "$0")/lib.sh"
start_xvfb
DRAGSOURCE=$(dirname "$KANOKPAD")/e2e_dragsource
doc="$E2E_DIR/thai.txt"
printf 'abc\r\n' >"$doc"
start_app "$doc"
surface_origin

# drag_from KIND WHAT ROW COL: starts the source, drags from it onto a cell of the view, and
# waits for the source to say how the drag ended.
drag_from() {
    "$DRAGSOURCE" "$1" "$2" >"$E2E_DIR/drag.log" 2>"$E2E_DIR/dragsource.err" &
    local source=$!
    wait_for 10 xdotool search --onlyvisible --pid "$source" --name '^drag source$' >/dev/null
    local from
    from=$(xdotool search --onlyvisible --pid "$source" --name '^drag source$' | head -1)
    point_at 80 60
    xdotool mousedown 1
    # A drag begins only once the pointer has moved a few pixels with the button held.
    for step in 1 2 3 4 5 6; do
        xdotool mousemove --sync $((80 + step * 10)) $((60 + step * 10))
    done
    to "$3" "$4"
    xdotool mousemove_relative --sync 1 0
    # The button goes up once the program under the pointer has said it takes the drop, and
    # the last place has gone from the source to the program and its answer back: the source
    # sends a place only once the answer to the one before has come, so each side catches up
    # in turn, twice.
    wait_for 10 grep -q accepted "$E2E_DIR/dragsource.err"
    for _ in 1 2; do
        "$CAUGHTUP" "$from" 10 && caught_up
    done
    xdotool mouseup 1
    wait_for 10 grep -q . "$E2E_DIR/drag.log"
    DROPPED=$(cat "$E2E_DIR/drag.log")
    kill "$source" 2>/dev/null || true
    wait "$source" 2>/dev/null || true
}
saved_as() { keys ctrl+s && eventually expect_bytes "$doc" "$1"; }

drag_from text 'ไทย' 0 1
check "the source was told its text was copied" equals "$DROPPED" copied
check "dropped text goes in at the drop cell" saved_as 'a\xE4\xB7\xC2bc\r\n'
shot drop-text

printf '\xA1\r\n' >"$E2E_DIR/other.txt"
drag_from file "$E2E_DIR/other.txt" 0 0
check "a dropped file opens" eventually title_is "$E2E_DIR/other.txt-KANOKPAD"
finish
