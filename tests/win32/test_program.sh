#!/usr/bin/env bash
# The real kanokpad.exe under Wine, driven from the X side as a user would: its first title,
# Thai typed on the F2 layout and as characters, the marks composed, the file's bytes after
# Save As, the clipboard both ways through X, what it keeps in the registry between
# runs, and the question before an unsaved change is lost (test_recovery.sh
# has the recovery of one after a crash).
#   test_program.sh WINE kanokpad.exe
source "$(dirname "$0")/program.sh" "$@"

cd "$E2E_DIR"
start_app
check "the first title is the new document's" title_is "noname.txt-KANOKPAD"

# ก็ได้ on the F2 layout, Thai characters with F2 off, and marks typed in the wrong order:
# ท ้ ิ is kept as ท ิ ้, and a second tone mark takes the place of the first.
keys F2
typein "dHwfh"
keys F2
typein " ก็ได้ "
keys F2
typein "mhb"
typein "dhj"
keys F2
caught_up

doc=$E2E_DIR/thai.txt
keys ctrl+shift+s
choose_in "Save file as" "$(winepath "$doc")"
saved() { [ -s "$doc" ]; }
check "Save As writes the file" eventually saved
check "the file holds the TIS-620 bytes, the marks composed" expect_bytes "$doc" \
    '\xa1\xe7\xe4\xb4\xe9\x20\xa1\xe7\xe4\xb4\xe9\x20\xb7\xd4\xe9\xa1\xe8\r\n'
check "the title names the saved file" title_is "$(winepath "$doc")-KANOKPAD"
check "the file heads the recent files" equals "$(regvalue 'Recent File List' File1)" \
    "$(winepath "$doc")"

# The whole text out to X as UTF-8, and X's text in at the caret.
keys ctrl+a ctrl+c
x_has() { equals "$(timeout 10 xclip -o -selection clipboard | od -An -v -tx1 | tr -d ' \n')" "$1"; }
check "a copy reaches X as UTF-8" eventually x_has \
    "e0b881e0b987e0b984e0b894e0b98920e0b881e0b987e0b984e0b894e0b98920e0b897e0b8b4e0b989e0b881e0b9880a"
printf 'x\xe0\xb9\x84' | xclip -i -selection clipboard
keys ctrl+Home ctrl+v ctrl+s
pasted() { expect_bytes "$doc" 'x\xe4\xa1\xe7\xe4\xb4\xe9\x20\xa1\xe7\xe4\xb4\xe9\x20\xb7\xd4\xe9\xa1\xe8\r\n'; }
check "X text comes in as TIS-620 and Save writes it" eventually pasted
shot program

# Saved, it closes at once and keeps its place; the next run opens the file it is given.
keys ctrl+q
check "Exit closes the saved document's window" app_ended
check "the window's place is kept" eventually eval '[ -n "$(regvalue Settings WindowPlacement)" ]'
stop_app
start_app "$(winepath "$doc")"
check "a file named on the command line opens" eventually title_is "$(winepath "$doc")-KANOKPAD"

# A change not saved is asked about before the window closes; No gives it up.
keys End x ctrl+q
check "closing asks about the unsaved change" wait_for 10 windows_are 2
focus_dialog
xdotool key n
check "No closes the window, the file as it was" app_ended
check "and the file keeps its bytes" pasted
finish
