# The main window under a real window manager, which frames it: 474 x 296 is the window's
# outer size, frame included, and the frame is centred on the screen.
source "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || skip "openbox is not installed"
start_xvfb

openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$E2E_DIR/openbox.log" 2>&1 &
WM_PID=$!
stop_wm() {
    running "$WM_PID" && kill "$WM_PID" 2>/dev/null || true
    e2e_cleanup
}
trap stop_wm EXIT
wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 20 wm_runs || { echo "openbox did not start" >&2; cat "$E2E_DIR/openbox.log" >&2; exit 1; }

start_app

# The frame's widths, left, right, top and bottom, once the window manager has set them.
extents() { xprop -id "$WIN" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9].*' | tr -d ','; }
framed() { [ -n "$(extents)" ]; }
check "the window manager frames the window" wait_for 10 framed
read -r left right top bottom <<<"$(extents)"

# outer: the frame's size and place, from the client area's and the frame's widths.
outer() {
    local x y w h
    x=$(xwininfo -id "$WIN" | awk '/Absolute upper-left X/ {print $NF}')
    y=$(xwininfo -id "$WIN" | awk '/Absolute upper-left Y/ {print $NF}')
    w=$(xwininfo -id "$WIN" | awk '/Width:/ {print $NF}')
    h=$(xwininfo -id "$WIN" | awk '/Height:/ {print $NF}')
    echo "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))"
}
# The screen is 1024 x 768 and nothing on it takes room: centred, the frame's corner is at
# (1024 - 474) / 2, (768 - 296) / 2.
at_start() { equals "$(outer)" "474x296+275+236"; }
check "the outer size is 474 x 296, centred on the screen" eventually at_start
shot framed
finish
