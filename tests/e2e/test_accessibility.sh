# A screen reader's view of the program, through the desktop's accessibility bus (AT-SPI) on
# a D-Bus session of the test's own: the document read as Unicode, typing, the caret and the
# selection followed, a Thai word, menu entries, the palette's buttons and the About box.
source "$(dirname "$0")/lib.sh"
LAUNCHER=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$LAUNCHER" ] || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "at-spi2-core or python3-pyatspi is not installed: skipped"
    exit 77
fi
start_xvfb

# The session bus and the accessibility bus end with the test.
eval "$(dbus-launch --sh-syntax)"
"$LAUNCHER" --launch-immediately >"$E2E_DIR/atspi.log" 2>&1 &
LAUNCHER_PID=$!
a11y_cleanup() {
    running "$LAUNCHER_PID" && kill "$LAUNCHER_PID" 2>/dev/null || true
    kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
    e2e_cleanup
}
trap a11y_cleanup EXIT
bus_up() { dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; }
wait_for 20 bus_up || { echo "the accessibility bus did not start" >&2; cat "$E2E_DIR/atspi.log" >&2; exit 1; }
# The toolkit speaks to the bus only when told that assistive technology is on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Thai in TIS-620, CR LF line breaks: สวัสดีครับ, then ก่ข abc.
printf '\xca\xc7\xd1\xca\xb4\xd5\xa4\xc3\xd1\xba\r\n\xa1\xe8\xa2 abc\r\n' >"$E2E_DIR/thai.txt"
start_app "$E2E_DIR/thai.txt"

/usr/bin/python3 "$(dirname "$0")/atspi_check.py" "$APP_PID" "$WIN" "$E2E_DIR/thai.txt" \
    >"$E2E_DIR/atspi.out" 2>&1 || true
cat "$E2E_DIR/atspi.out"
checks=$(grep -c '^\(ok\|FAIL\):' "$E2E_DIR/atspi.out" || true)
failures=$(grep -c '^FAIL:' "$E2E_DIR/atspi.out" || true)
check "the reader ran its checks to the end" grep -q "About box" "$E2E_DIR/atspi.out"
finish
