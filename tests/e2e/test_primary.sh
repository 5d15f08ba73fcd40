# The X selection (PRIMARY) between KANOKPAD and another program (xclip): what is selected with
# the keys or the mouse is offered, as Unicode and as the exact bytes; a middle click pastes the
# selection at the clicked cell; the clipboard stays as it was; a selection that ends is given up.
source "$(dirname "$0")/lib.sh"
start_xvfb
doc="$E2E_DIR/thai.txt"
# Line 0: "branch wood" with a tone mark stacked on the first cell; line 1: "abc".
printf '\xA1\xD4\xE8\xA7 \xE4\xC1\xE9\r\nabc\r\n' >"$doc"
start_app "$doc"
surface_origin

raw=application/x-kanokpad-tis620
primary_is() { equals "$(xclip -selection primary -o 2>/dev/null)" "$1"; }
primary_bytes() { xclip -selection primary -o -t "$raw" 2>/dev/null | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
primary_empty() { ! xclip -selection primary -o >/dev/null 2>&1; }
clipboard_is() { equals "$(xclip -selection clipboard -o 2>/dev/null)" "$1"; }
saved_as() { keys ctrl+s && eventually expect_bytes "$doc" "$1"; }

printf 'on the clipboard' | xclip -selection clipboard -i

keys shift+Right shift+Right
check "a selection made with the keys is offered" eventually primary_is "กิ่ง"
check "as its bytes to other KANOKPAD windows" equals "$(primary_bytes)" "a1 d4 e8 a7"

# A left drag over "bc" of line 1.
to 1 1
xdotool mousedown 1
xdotool mousemove_relative -- 0 1
to 1 3
xdotool mouseup 1
check "a selection made with the mouse is offered" eventually primary_is "bc"

# A middle click after "a" of line 1 pastes it there, into the selection's own text.
to 1 1
xdotool click 2
check "a middle click pastes the window's own selection at the cell" \
    saved_as '\xA1\xD4\xE8\xA7 \xE4\xC1\xE9\r\nabcbc\r\n'
check "the click dropped the selection, which is given up" eventually primary_empty

printf 'ไทย\nx' | xclip -selection primary -i
to 0 4
xdotool click 2
check "another program's selection pastes where the middle button was pressed" \
    saved_as '\xA1\xD4\xE8\xA7 \xE4\xE4\xB7\xC2\r\nx\xC1\xE9\r\nabcbc\r\n'
to 2 20
xdotool click 2
check "beyond a line's end the line is padded to the cell, as a paste pads it" \
    saved_as '\xA1\xD4\xE8\xA7 \xE4\xE4\xB7\xC2\r\nx\xC1\xE9\r\nabcbc               \xE4\xB7\xC2\r\nx \r\n'
shot primary-pasted
check "the clipboard stays as it was" clipboard_is "on the clipboard"
finish
