# The mouse on the text surface: a click beyond a line's end then typing, a left drag copied
# with Ctrl+C, a drag above the window, a right-drag copy of a Thai word to another line, and
# the pointer's shape while that drag is armed.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_app

act() { keys "$@" && caught_up; }
clip_text() { xclip -selection clipboard -o 2>/dev/null; }

surface_origin
press() { xdotool mousedown "$1" && caught_up; }
release() { xdotool mouseup "$1" && caught_up; }
# drag BUTTON ROW COL ROW COL: press on one cell, move to the other, release. The first move
# only anchors the selection, as a hand's first twitch would.
drag() {
    to "$2" "$3"
    press "$1"
    # Handled on its own: the toolkit folds moves that wait together into the last one.
    xdotool mousemove_relative --sync -- 0 1
    caught_up
    to "$4" "$5"
    release "$1"
}
copied_line() { # the text of a line, through a keyboard selection and Ctrl+C
    act ctrl+Home
    for _ in $(seq "$1"); do act Down; done
    act shift+End ctrl+c
    clip_text
}

# A pointer image that can be compared and looked at, through the X server's XFIXES.
cursorprobe="$E2E_DIR/cursor"
cat >"$cursorprobe.c" <<'EOF'
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>
/* Prints the pointer's size and a checksum of its pixels; writes them as PAM to argv[1]. */
int main(int argc, char** argv) {
    Display* d = XOpenDisplay(NULL);
    XFixesCursorImage* c = d ? XFixesGetCursorImage(d) : NULL;
    if (!c) return 1;
    unsigned long h = 5381;
    for (int i = 0; i < c->width * c->height; ++i) h = (h * 33 + (c->pixels[i] & 0xFFFFFFFFul)) & 0xFFFFFFFFul;
    printf("%dx%d-%08lx\n", c->width, c->height, h);
    FILE* f = argc > 1 ? fopen(argv[1], "wb") : NULL;
    if (f) {
        fprintf(f, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n",
                c->width, c->height);
        for (int i = 0; i < c->width * c->height; ++i) {
            unsigned long p = c->pixels[i];
            unsigned char px[4] = {p >> 16 & 255, p >> 8 & 255, p & 255, p >> 24 & 255};
            fwrite(px, 1, 4, f);
        }
        fclose(f);
    }
    return 0;
}
EOF
cursor() { # cursor NAME: the pointer's identity; its image goes to the shots as NAME.png
    caught_up
    "$cursorprobe" "$E2E_DIR/$1.pam" && convert "$E2E_DIR/$1.pam" -scale 400% "$SHOTS/$1.png"
}
cc -o "$cursorprobe" "$cursorprobe.c" -lX11 -lXfixes 2>/dev/null || {
    echo "skip: the pointer's shape (no C compiler with the XFIXES headers)"
    cursorprobe=
}

typein "one two"
act Return
typein "three"

# A click beyond the end of line 1, then typing: the line is padded with spaces up to it.
to 1 9
press 1
release 1
typein "x"
shot mouse-click-type
check "typing after a click beyond the end pads with spaces" equals "$(copied_line 1)" "three    x"

# A left drag over "one", then Ctrl+C.
drag 1 0 0 0 3
act ctrl+c
check "a left drag selects what it passed" equals "$(clip_text)" "one"
shot mouse-left-drag

# A drag from line 1 to above the window selects up to row 0 of the view, not beyond.
drag 1 1 1 -2 2
act ctrl+c
check "a drag above the window stops at row 0" equals "$(clip_text)" "$(printf 'e two\nt')"
shot mouse-drag-above

# Thai words on a new line 2; a right press on the second selects it, a drag drops a copy.
act ctrl+End
typein "กิ่ง ไม้"
act Home
[ -n "$cursorprobe" ] && to 2 4 && idle=$(cursor mouse-cursor-ibeam)
to 2 4
press 3
shot mouse-right-armed
[ -n "$cursorprobe" ] && armed=$(cursor mouse-cursor-drag)
to 2 6
to 0 4
[ -n "$cursorprobe" ] && moved=$(cursor mouse-cursor-moving)
release 3
[ -n "$cursorprobe" ] && after=$(cursor mouse-cursor-after)
shot mouse-right-dropped
check "the clipboard holds the dragged word" equals "$(clip_text)" "ไม้"
if [ -n "$cursorprobe" ]; then
    check "the pointer changes while the drag is armed" [ "$armed" != "$idle" ]
    check "and keeps its shape while it moves" equals "$moved" "$armed"
    check "the I-beam is back after the release" equals "$after" "$idle"
fi
check "the drop inserted the word before 'two'" equals "$(copied_line 0)" "one ไม้two"
check "the word stayed in its place" equals "$(copied_line 2)" "กิ่ง ไม้"

# A right click on a word with no drag keeps it selected: Ctrl+C copies it.
to 2 1
press 3
release 3
act ctrl+c
check "a right click selects the word under it" equals "$(clip_text)" "กิ่ง"
finish
