# Keys on a real Thai document: Shift with the arrows selects and a plain arrow drops the
# selection; Tab acts once per press and release however long it is held; Alt with a key
# changes nothing; Ctrl+End and Ctrl+Home move through the document.
source "$(dirname "$0")/lib.sh"
start_xvfb
doc="$E2E_DIR/thai.txt"
# "ab", then a Thai line with stacked marks, then more lines.
printf 'ab\r\n\xA1\xD4\xE8\xA1 \xBB\xD5\xE9 \xB7\xD5\xE8\r\nthree\r\nfour\r\n' >"$doc"
start_app "$doc"

shot keys-start
check "no selection at start" equals "$(count_colour keys-start yellow)" "0"

keys Down shift+Right shift+Right shift+Right
sleep 0.3
shot keys-selected
check "Shift+Right selects three cells" [ "$(count_colour keys-selected yellow)" -gt 600 ]
keys Right
sleep 0.3
shot keys-dropped
check "a plain Right drops the selection" equals "$(count_colour keys-dropped yellow)" "0"

# Held Tab with the server's key repeat: one move, when it is released.
keys ctrl+Home
xset r rate 200 30
xdotool keydown Tab
sleep 1
xdotool keyup Tab
sleep 0.3
keys alt+Right alt+End
xdotool type --delay 40 "x"
keys ctrl+End ctrl+Home Down End
xdotool type --delay 40 "y"
keys ctrl+s
sleep 0.5
check "Tab moved once, Alt moved nothing, End went to the line end" eventually expect_bytes "$doc" \
    'ab      x\r\n\xA1\xD4\xE8\xA1 \xBB\xD5\xE9 \xB7\xD5\xE8y\r\nthree\r\nfour\r\n'
check "the title names the file" equals "$(title)" "$doc-KANOKPAD"
shot keys-end
finish
