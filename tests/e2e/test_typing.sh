# Typing Thai: the caret's two shapes on F2, a sentence typed on the F2 layout, through
# xdotool's Thai characters and on the X server's own Thai layout; all must look the same.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_app

# The bounding box of ink (non-white) in an area of a shot, as WxH+X+Y relative to the area
# with a white border of one pixel around it.
inkbox() {
    convert "$SHOTS/$1.png" -crop "$2" +repage -bordercolor white -border 1 -format '%@' info:
}

# The caret at (0, 0) is an underline until F2 makes it a bar; what changed is where the
# surface begins: the bar runs from the cell's top + 1 down to the underline.
shot caret-off
keys F2
differs() { [ "$(compare -metric AE "$SHOTS/$1.png" "$SHOTS/$2.png" null: 2>&1 || true)" != 0 ]; }
shot_until caret-on differs caret-on caret-off
changed=$(convert "$SHOTS/caret-off.png" "$SHOTS/caret-on.png" -compose difference -composite \
    -format '%@' info:)
read -r cw ch cx cy <<<"$(echo "$changed" | tr 'x+' '  ')"
check "F2 redraws the caret in place" equals "${cw}x${ch}" "11x26"
SX=$cx
SY=$((cy - 1))
cell="12x32+$SX+$SY"
check "caret off: an underline" equals "$(inkbox caret-off "$cell")" "11x1+1+27"
check "caret on: a vertical bar" equals "$(inkbox caret-on "$cell")" "1x26+1+2"

# "ก็ได้ที่นี่" on the F2 layout (row 0), then as Thai characters with F2 off (row 1).
typein "dHwfhmujouj"
keys Return F2
caught_up
typein "ก็ได้ที่นี่"
keys Return
# Marks typed in the wrong order compose as if typed in order (rows 2 and 3).
typein "กุ่ท้ิ"
keys Return F2
caught_up
typein "d6jmbh"
keys Return F2
caught_up
# The X server's own Thai layout: the keys of the letters, as a Thai keyboard sends them,
# once the program has read the new layout.
setxkbmap th
caught_up
keys Thai_kokai Thai_maitaikhu Thai_saraaimaimalai Thai_dodek Thai_maitho Thai_thothahan \
    Thai_saraii Thai_maiek Thai_nonu Thai_saraii Thai_maiek
caught_up
setxkbmap us
caught_up
keys Down Down

row() { echo "240x32+$SX+$((SY + 32 * $1))"; }
samerow() { # samerow A B: rows A and B of the shot "typed" hold the same pixels
    local diff
    diff=$(compare -metric AE "$SHOTS/typed.png[$(row "$1")]" "$SHOTS/typed.png[$(row "$2")]" \
        null: 2>&1 || true)
    equals "$diff" "0"
}
# The last row typed is the last to show.
shot_until typed samerow 0 4
inkwidth=$(inkbox typed "$(row 0)" | cut -dx -f1)
check "row 0 holds five cells of ink" equals "$(((inkwidth + 11) / 12))" "5"
check "Thai characters type what the F2 layout types" samerow 0 1
check "marks typed out of order compose" samerow 2 3
check "the X server's Thai layout types the same" samerow 0 4
finish
