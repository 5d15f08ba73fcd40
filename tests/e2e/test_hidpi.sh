# Screens with a device pixel ratio above 1: the text surface is the same picture as at ratio 1,
# each pixel drawn as a whole square of device pixels (the ratio rounded), never smoothed, and
# a click lands on the cell drawn under the pointer.
source "$(dirname "$0")/lib.sh"
start_xvfb
doc="$E2E_DIR/thai.txt"
# A Thai line with marks stacked above and below, and Latin letters from the window font.
printf '\xCA\xC7\xD1\xCA\xB4\xD5 \xBC\xD9\xE9\xE3\xCB\xAD\xE8 abc\r\n' >"$doc"

# The first line selected, so its cells show yellow: their box is where the surface's cells
# are on the screen, at every ratio.
selected_line() { # selected_line SHOT
    keys ctrl+Home shift+End
    caught_up
    shot "$1"
    convert "$SHOTS/$1.png" -fill black +opaque yellow -trim -format '%w %h %X %Y' info: |
        tr -d '+'
}

cut_box() { # cut_box SHOT "W H X Y" OUT
    local w h x y
    read -r w h x y <<<"$2"
    convert "$SHOTS/$1.png" -crop "${w}x${h}+${x}+${y}" +repage "$E2E_DIR/$3.png"
}

same_pictures() { # same_pictures A B: pixel for pixel
    local diff
    diff=$(compare -metric AE "$E2E_DIR/$1.png" "$E2E_DIR/$2.png" null: 2>&1) || true
    equals "$diff" "0"
}

# ---- ratio 1: the picture to compare with ----
start_app "$doc"
box1=$(selected_line hidpi-1)
read -r w1 h1 _ _ <<<"$box1"
cut_box hidpi-1 "$box1" line1
convert "$E2E_DIR/line1.png" -sample 200% "$E2E_DIR/line1x2.png"
stop_app

# ---- ratio 2 and ratio 1.5: both drawn at twice the size ----
for ratio in 2 1.5; do
    QT_SCALE_FACTOR=$ratio start_app "$doc"
    box=$(selected_line "hidpi-$ratio")
    read -r w h x y <<<"$box"
    check "at ratio $ratio the line's cells are twice as large" equals "$w $h" "$((2 * w1)) $((2 * h1))"
    cut_box "hidpi-$ratio" "$box" "line$ratio"
    check "at ratio $ratio each pixel is a sharp 2x2 square of the picture at ratio 1" \
        same_pictures "line$ratio" line1x2
    if [ "$ratio" = 1.5 ]; then
        # The middle of the fourth cell (24 device pixels a cell): the caret goes before it.
        point_at $((x + 3 * 24 + 12)) $((y + h / 2))
        xdotool click 1
        xdotool type --delay 40 "x"
        keys ctrl+s
        check "at ratio 1.5 a click puts the caret on the cell under the pointer" eventually expect_bytes "$doc" \
            '\xCA\xC7\xD1\xCAx\xB4\xD5 \xBC\xD9\xE9\xE3\xCB\xAD\xE8 abc\r\n'
        printf '\xCA\xC7\xD1\xCA\xB4\xD5 \xBC\xD9\xE9\xE3\xCB\xAD\xE8 abc\r\n' >"$doc"
    fi
    stop_app
done
finish
