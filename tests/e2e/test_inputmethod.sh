# Typing through a real input method: IBus with its Thai engine, on a D-Bus session of the
# test's own. The engine turns the Latin keys into Thai and checks each character against the
# text before the caret, as the program reports it; the document keeps what it committed.
source "$(dirname "$0")/lib.sh"
command -v ibus-daemon >/dev/null && [ -x /usr/libexec/ibus-engine-libthai ] ||
    { echo "SKIP: IBus or its Thai engine is not installed"; exit 0; }
start_xvfb

# The daemon listens where the test says, and the program and the ibus command find it there
# (not by the machine's id and the display, under a home that any other session may share).
export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/home/.config"
export IBUS_ADDRESS="unix:path=$E2E_DIR/ibus"
mkdir -p "$HOME"
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$E2E_DIR/bus" 4>"$E2E_DIR/bus.pid"
DBUS_SESSION_BUS_ADDRESS=$(cat "$E2E_DIR/bus")
export DBUS_SESSION_BUS_ADDRESS
stop_im() {
    ibus exit >/dev/null 2>&1 || true
    kill "$(cat "$E2E_DIR/bus.pid")" 2>/dev/null || true
    e2e_cleanup
}
trap stop_im EXIT
ibus-daemon --daemonize --panel=disable --emoji-extension=disable --config=disable \
    --address="$IBUS_ADDRESS" >"$E2E_DIR/ibus.log" 2>&1
engine_is() { ibus engine "$1" >/dev/null 2>&1 && [ "$(ibus engine 2>/dev/null)" = "$1" ]; }
wait_for 30 engine_is libthai || { echo "IBus did not take its Thai engine" >&2; cat "$E2E_DIR/ibus.log" >&2; exit 1; }

export QT_IM_MODULE=ibus
start_app

# saved_as NAME: the document saved under that name in the test's folder, once it is there.
# The file name is typed with the engine's Latin layout.
saved_as() {
    wait_for 10 engine_is xkb:us::eng && save_as "$E2E_DIR/$1" && wait_for 10 test -s "$E2E_DIR/$1"
}

# d, j and k are ก, the tone mark ่ and า on the engine's layout. The tone goes onto the
# consonant (line 0). A space typed at the line's end is not stored, but the caret stands after
# it: the engine is told the space comes before the caret, not the consonant, and refuses the
# tone mark that would sit on the space (line 1). So it does after a space within a line
# (line 2).
keys d j Return d space j Return d k Home Right space j
check "the input method's Thai reaches the document" saved_as typed.txt
check "a tone mark after a space is refused, at the line's end as within it" \
    expect_bytes "$E2E_DIR/typed.txt" '\241\350\r\n\241\r\n\241 \322\r\n'
finish
