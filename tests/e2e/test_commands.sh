# The Search command and the Font menu as a user meets them: Search steps through the
# occurrences of the selected word and says "Selected text not found" after the last; Courier
# new and Large, and back, repaint the whole window.
source "$(dirname "$0")/lib.sh"
start_xvfb
doc="$E2E_DIR/cats.txt"
# "cat" twice in the first line and once after Thai letters (a consonant with a tone mark,
# then a consonant: two cells) in the second.
printf 'cat and cat\r\n\xA1\xE8\xA2 the cat sat\r\nend\r\n' >"$doc"
start_app "$doc"

# The box around a colour's pixels in a shot, as "X Y W H"; nothing if there are none.
colour_box() { # colour_box SHOT COLOUR
    convert "$SHOTS/$1.png" -fill black +opaque "$2" -format '%@' info: |
        sed -E 's/^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$/\3 \4 \1 \2/'
}
# The height of the black pixels in the text area of a shot (the screen around the window is
# black too).
ink_height() { # ink_height SHOT
    convert "$SHOTS/$1.png" -crop "440x240+$x0+$y0" +repage -fill white +opaque black \
        -format '%@' info: | sed -E 's/^[0-9]+x([0-9]+).*/\1/'
}
# Pixels that differ between the same rectangle of two shots.
differ() { # differ SHOT1 SHOT2 X Y W H
    local geom="$5x$6+$3+$4"
    convert "$SHOTS/$1.png" -crop "$geom" +repage "$E2E_DIR/a.png"
    convert "$SHOTS/$2.png" -crop "$geom" +repage "$E2E_DIR/b.png"
    compare -metric AE "$E2E_DIR/a.png" "$E2E_DIR/b.png" null: 2>&1 || true
}

keys shift+Right shift+Right shift+Right
shows commands-selected yellow -gt 0
# The highlight covers whole rows, so its box gives the text area's top left corner.
read -r x0 y0 w h <<<"$(colour_box commands-selected yellow)"
check "the first cat is selected" equals "$w $h" "36 32"

selection_is() { equals "$(colour_box "$1" yellow)" "$2"; } # selection_is SHOT "X Y W H"
keys alt+s
check "Search selects the second cat of the line" \
    shot_until commands-search1 selection_is commands-search1 "$((x0 + 8 * 12)) $y0 36 32"
keys alt+s
check "and then the cat after the Thai letters" \
    shot_until commands-search2 selection_is commands-search2 "$((x0 + 7 * 12)) $((y0 + 32)) 36 32"

before=$(xdotool search --onlyvisible --pid "$APP_PID" | sort)
keys alt+s
wait_windows $(($(echo "$before" | wc -l) + 1))
shot commands-notfound
box=$(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$APP_PID" | sort) | head -1)
check "after the last one a message box comes" [ -n "$box" ]
# The box has the focus, as a modal one does; Return presses its OK.
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_windows "$(echo "$before" | wc -l)"
check "OK closes it" equals "$(xdotool search --onlyvisible --pid "$APP_PID" | sort)" "$before"
check "and no selection is left" shows commands-notfound-closed yellow -eq 0
# The caret stayed after the last cat found.
xdotool type --delay 40 "!"
keys ctrl+s
check "the caret stood after the last cat" eventually expect_bytes "$doc" \
    'cat and cat\r\n\xA1\xE8\xA2 the cat! sat\r\nend\r\n'

font() { # font KEY SHOT: a Font menu entry by its letter
    menu_item o "$1"
    caught_up
    shot "$2"
}
# Rows of the small size, for comparing the text drawn in them.
row() { echo "$x0 $((y0 + 32 * $1)) 400 32"; }

shot commands-fixedsys-small
font c commands-courier-small
for r in 0 1 2; do
    check "Courier new redraws row $r" [ "$(differ commands-fixedsys-small commands-courier-small $(row $r))" -gt 50 ]
done
open_menu o
shot commands-font-menu
keys Escape
wait_windows 1
caught_up

font l commands-courier-large
smallh=$(ink_height commands-courier-small)
largeh=$(ink_height commands-courier-large)
check "Large doubles the rows (ink $smallh px high at Small, $largeh at Large)" \
    [ "$largeh" -gt $((2 * smallh - 20)) ]
font f commands-fixedsys-large
check "Fixedsys at Large redraws the text" \
    [ "$(differ commands-courier-large commands-fixedsys-large $x0 $y0 400 192)" -gt 100 ]
font s commands-fixedsys-small-again
check "back at Fixedsys and Small the window is as before, with nothing left of Large" \
    equals "$(differ commands-fixedsys-small commands-fixedsys-small-again $x0 $y0 440 240)" "0"
finish
