#!/usr/bin/env bash
# The recovery journal of the real kanokpad.exe under Wine: Thai typed, the journal on disk
# within a moment, the program killed; the next start asks, and Yes brings the text back,
# which Save As writes. Then the file stamps: a file changed by another program is not written
# over without asking, and coming back to the window offers to load it again.
#   test_recovery.sh WINE kanokpad.exe
source "$(dirname "$0")/program.sh" "$@"
export E2E_KEEP_JOURNALS=1
d=$E2E_DIR

journals() { find "$WINE_STATE" -name 'journal-*' 2>/dev/null | wc -l; }
journaled() { # journaled BYTES: a journal holds them, on disk
    local f
    for f in "$WINE_STATE"/journal-*; do
        [ -f "$f" ] && grep -qaF "$1" "$f" && return 0
    done
    return 1
}

start_app
check "an unmodified document writes no journal" equals "$(journals)" 0
typein "x สวัสดี"
# The last letter, typed last and only once: the journal is up to date once it holds it.
check "the journal soon has the typing" wait_for 5 journaled $'\xD5'
kill -9 "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
APP_PID=

start_app
check "the next start asks to recover" wait_for 10 windows_are 2
shot windows-recovery
focus_dialog
xdotool key Return
check "Yes closes the question" wait_for 10 windows_are 1
check "the text is back, unsaved, under its name" title_is "noname.txt-KANOKPAD"
doc=$d/recovered.txt
xdotool windowfocus --sync "$WIN"
keys ctrl+shift+s
choose_in "Save file as" "$(winepath "$doc")"
check "Save As writes the recovered text" eventually expect_bytes "$doc" \
    'x \xca\xc7\xd1\xca\xb4\xd5\r\n'
check "saved, it has no journal" eventually eval '[ "$(journals)" -eq 0 ]'

# Another program writes the file: Save asks before writing over it, and No leaves their bytes.
printf 'theirs\r\n' >"$doc"
typein "x"
keys ctrl+s
check "Save asks before writing over another program's change" wait_for 10 windows_are 2
focus_dialog
xdotool key n
check "No closes the question" wait_for 10 windows_are 1
check "and leaves their bytes" expect_bytes "$doc" 'theirs\r\n'

# They write it again while the About box holds the window; back in the window, it offers to
# load the file, and Yes brings their text in, which Save As writes elsewhere.
printf 'theirs again\r\n' >"$doc"
keys alt+a
dialog_shown "About KANOKPAD"
focus_dialog
xdotool key Return
check "Enter closes the About box" eventually eval '! has_window "About KANOKPAD"'
check "back in the window, it offers to load the changed file" wait_for 10 windows_are 2
shot windows-loadagain
focus_dialog
xdotool key y
check "Yes closes the question" wait_for 10 windows_are 1
other=$d/other.txt
keys ctrl+shift+s
choose_in "Save file as" "$(winepath "$other")"
check "their text was loaded" eventually expect_bytes "$other" 'theirs again\r\n'
finish
