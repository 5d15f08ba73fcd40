# Keys on a real Thai document: Shift with the arrows selects and a plain arrow drops the
# selection; Tab acts once per press and release however long it is held; Alt with a key
# changes nothing; Ctrl+End and Ctrl+Home move through the document.
source "$(dirname "$0")/lib.sh"
start_xvfb
doc="$E2E_DIR/thai.txt"
# "ab", then a Thai line with stacked marks, then more lines.
printf 'ab\r\n\xA1\xD4\xE8\xA1 \xBB\xD5\xE9 \xB7\xD5\xE8\r\nthree\r\nfour\r\n' >"$doc"
start_app "$doc"

check "no selection at start" shows keys-start yellow -eq 0

keys Down shift+Right shift+Right shift+Right
check "Shift+Right selects three cells" shows keys-selected yellow -gt 600
keys Right
check "a plain Right drops the selection" shows keys-dropped yellow -eq 0

# Held Tab with the server's key repeat: one move, when it is released.
keys ctrl+Home
xset r rate 200 30
xdotool keydown Tab
# Held a second, the time being what is tested: the server repeats the key some twenty times.
sleep 1
xdotool keyup Tab
keys alt+Right alt+End
xdotool type --delay 40 "x"
keys ctrl+End ctrl+Home Down End
xdotool type --delay 40 "y"
keys ctrl+s
check "Tab moved once, Alt moved nothing, End went to the line end" eventually expect_bytes "$doc" \
    'ab      x\r\n\xA1\xD4\xE8\xA1 \xBB\xD5\xE9 \xB7\xD5\xE8y\r\nthree\r\nfour\r\n'
check "the title names the file" equals "$(title)" "$doc-KANOKPAD"
shot keys-end
finish
