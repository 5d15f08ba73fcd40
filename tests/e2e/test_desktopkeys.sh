# The keys that desktop programs share: Ctrl+A selects all, Ctrl+Shift+S saves under another
# name, Ctrl+P opens the print dialog and Ctrl+Q ends the program.
source "$(dirname "$0")/lib.sh"
start_xvfb
doc="$E2E_DIR/thai.txt"
printf '\xA1\xD4\xE8\xA7\r\nabc\r\n' >"$doc"
start_app "$doc"

clip_is() { equals "$(xclip -selection clipboard -o 2>/dev/null)" "$1"; }

keys ctrl+a ctrl+c
check "Ctrl+A selects the whole document" eventually clip_is "$(printf 'กิ่ง\nabc\n')"

keys ctrl+shift+s
check "Ctrl+Shift+S asks for a name" wait_for 10 has_window "Save file as"
choose "$E2E_DIR/copy.txt"
check "and saves there" eventually expect_bytes "$E2E_DIR/copy.txt" '\xA1\xD4\xE8\xA7\r\nabc\r\n'
check "under the new name" eventually title_is "$E2E_DIR/copy.txt-KANOKPAD"

keys ctrl+p
check "Ctrl+P opens the print dialog" wait_for 10 windows_are 2
xdotool key Escape
check "which Esc closes" wait_for 10 windows_are 1

keys ctrl+q
check "Ctrl+Q ends the program" app_ended
finish
