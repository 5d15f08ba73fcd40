#!/usr/bin/env bash
# The other windows of the real kanokpad.exe under Wine, driven from the X side as a user
# would: About opens from the menu bar, stays on Esc and closes on Enter; Ctrl+H opens Find and
# Replace, a Thai word typed there with F2 is found, Replace All (Alt+A) replaces it
# everywhere, and Esc closes the window; F4 shows and hides the letter-group bar.
#   test_programwindows.sh WINE kanokpad.exe
source "$(dirname "$0")/program.sh" "$@"

window_of() { xdotool search --all --onlyvisible --pid "$APP_PID" --name "^$1\$" | head -1; }
# keys_to TITLE KEYS...: the keys to the program's window of that title, and once they are
# handled (a key that closes the window leaves none to wait on).
keys_to() {
    local w
    w=$(window_of "$1")
    shift
    xdotool windowfocus --sync "$w" 2>/dev/null || true
    xdotool key --delay 60 "$@"
    "$CAUGHTUP" "$w" 10 || true
}
gone() { ! has_window "$1"; }

# "กา ตา กา": กา twice, as a word of its own.
doc=$E2E_DIR/doc.txt
printf '\xa1\xd2 \xb5\xd2 \xa1\xd2\r\n' >"$doc"
cd "$E2E_DIR"
start_app "$(winepath "$doc")"
check "the document opens" eventually title_is "$(winepath "$doc")-KANOKPAD"

keys alt+a
check "the About entry opens the About box" wait_window "About KANOKPAD"
shot about
keys_to "About KANOKPAD" Escape
check "Esc leaves it open" has_window "About KANOKPAD"
keys_to "About KANOKPAD" Return
check "Enter closes it" eventually gone "About KANOKPAD"

keys ctrl+h
check "Ctrl+H opens Find and Replace" wait_window "Find and Replace"
# กา on the built-in layout (d k), then Enter: Find Next selects it in the document, in yellow.
keys_to "Find and Replace" F2 d k Return
check "the word typed with F2 is found" shows program-found yellow -gt 0
# To the replacement, ส (l), and Replace All by its letter.
keys_to "Find and Replace" Tab l alt+a
keys_to "Find and Replace" Escape
check "Esc closes the window" eventually gone "Find and Replace"
keys ctrl+s
replaced() { expect_bytes "$doc" '\xca \xb5\xd2 \xca\r\n'; }
check "Replace All replaced both, and Save wrote them" eventually replaced

bar="MOUSEINPUT - select a Thai letter and click to type at the cursor"
keys F4
check "F4 shows the letter-group bar" wait_window "$bar"
keys F4
check "F4 again hides it" eventually gone "$bar"
finish
