# Typing through a real input method: IBus with its Thai engine, on a D-Bus session of the
# test's own. The engine turns the Latin keys into Thai and checks each character against the
# text before the caret, as the program reports it; the document keeps what it committed.
source "$(dirname "$0")/lib.sh"
command -v ibus-daemon >/dev/null && [ -x /usr/libexec/ibus-engine-libthai ] ||
    skip "IBus or its Thai engine is not installed"
start_xvfb

# The daemon listens where the test says, and the program and the ibus command find it there
# (not by the machine's id and the display, under a home that any other session may share).
export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/home/.config"
export IBUS_ADDRESS="unix:path=$E2E_DIR/ibus"
mkdir -p "$HOME"
# Both run as this script's own jobs, so that it ends them and collects them.
mkfifo "$E2E_DIR/bus"
dbus-daemon --session --nofork --print-address=3 3>"$E2E_DIR/bus" 2>"$E2E_DIR/bus.log" &
BUS_PID=$!
read -r -t 20 DBUS_SESSION_BUS_ADDRESS <"$E2E_DIR/bus"
export DBUS_SESSION_BUS_ADDRESS
ibus-daemon --panel=disable --emoji-extension=disable --config=disable \
    --address="$IBUS_ADDRESS" >"$E2E_DIR/ibus.log" 2>&1 &
IBUS_PID=$!
# The daemon told to exit ends its engines and collects them; its portal, which the bus started,
# ends with it and is collected by the bus.
stop_im() {
    ibus exit >/dev/null 2>&1 || true
    for p in "$IBUS_PID" "$BUS_PID"; do
        wait_for 3 eval '! running "$p"' || true
        running "$p" && kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
        # The portal notices the daemon is gone, and ends; the bus collects it.
        [ "$p" = "$IBUS_PID" ] && wait_for 3 eval '! pgrep -P "$BUS_PID" >/dev/null' || true
    done
    e2e_cleanup
}
trap stop_im EXIT
engine_is() { ibus engine "$1" >/dev/null 2>&1 && [ "$(ibus engine 2>/dev/null)" = "$1" ]; }
wait_for 30 engine_is libthai || {
    echo "IBus did not take its Thai engine" >&2
    cat "$E2E_DIR/ibus.log" >&2
    exit 1
}

# The document is a file from the start, so that Ctrl+S saves it without a file name to type:
# keys typed fast through the input method may reach a dialog in another order.
export QT_IM_MODULE=ibus
: >"$E2E_DIR/typed.txt"
start_app "$E2E_DIR/typed.txt"
saved() { keys ctrl+s && wait_for 10 test -s "$E2E_DIR/typed.txt"; }

# d, j and k are ก, the tone mark ่ and า on the engine's layout. The tone goes onto the
# consonant (line 0). A space typed at the line's end is not stored, but the caret stands after
# it: the engine is told the space comes before the caret, not the consonant, and refuses the
# tone mark that would sit on the space (line 1). So it does after a space within a line
# (line 2).
xdotool key --delay 100 d j Return d space j Return d k Home Right space j
check "the input method's Thai reaches the document" saved
check "a tone mark after a space is refused, at the line's end as within it" \
    expect_bytes "$E2E_DIR/typed.txt" '\241\350\r\n\241\r\n\241 \322\r\n'
finish
