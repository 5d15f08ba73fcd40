# Document files as a user meets them: a file named on the command line, Save, the real Save
# As and Open dialogs with their questions, the error box of a failed open, and the question
# before a modified document is closed.
source "$(dirname "$0")/lib.sh"
start_xvfb

thai=$'\xA1\xD2\xC3\xB7\xB4\xCA\xCD\xBA' # a Thai word in TIS-620
printf '%s\nline two\rthird' "$thai" >"$E2E_DIR/mixed.txt"
printf 'one\r\ntwo\0three\r\nfour\r\n' >"$E2E_DIR/nul.txt"
printf 'second\r\n' >"$E2E_DIR/second.txt"


# ---- a file named on the command line; of several, the first ----
start_app "$E2E_DIR/mixed.txt" "$E2E_DIR/second.txt"
check "the title shows the file named first" equals "$(title)" "$E2E_DIR/mixed.txt-KANOKPAD"
shot files-opened
keys ctrl+s
check "Save writes every break as the file's first, LF" \
    eventually expect_bytes "$E2E_DIR/mixed.txt" "$thai\nline two\nthird\n"
check "the title after Save" equals "$(title)" "$E2E_DIR/mixed.txt-KANOKPAD"

# ---- Save As through the real dialog, with the default extension ----
menu_item f a
check "Save As shows its dialog" wait_window "Save file as"
shot files-saveas-dialog
choose copy
check "a name typed without extension is saved with .txt" \
    eventually expect_bytes "$E2E_DIR/copy.txt" "$thai\nline two\nthird\n"
check "the title after Save As" equals "$(title)" "$E2E_DIR/copy.txt-KANOKPAD"

# ---- Save As onto an existing file asks first; No keeps the file ----
printf 'keep\r\n' >"$E2E_DIR/old.txt"
menu_item f a
wait_window "Save file as"
choose old.txt
check "replacing a file is asked first" wait_windows 3
shot files-overwrite-question
focus_dialog
xdotool key n # No
wait_windows 2
focus_dialog
xdotool key Escape # and cancel the dialog
wait_windows 1
check "No to replacing leaves the file" expect_bytes "$E2E_DIR/old.txt" 'keep\r\n'
check "a cancelled Save As leaves the title" equals "$(title)" "$E2E_DIR/copy.txt-KANOKPAD"
check "the dialogs are gone" equals "$(visible_windows)" 1

# ---- Open a missing file: the error box, then an empty document under that name ----
keys ctrl+o
check "Open shows its dialog" wait_window "Open file"
shot files-open-dialog
choose missing.txt
check "a failed open shows the error box" wait_windows 2
shot files-open-error
focus_dialog
xdotool key Return
check "the title shows the name that failed" eventually title_is "$E2E_DIR/missing.txt-KANOKPAD"
check "the program goes on" app_running

# ---- Exit with an unmodified document asks nothing ----
menu_item f x
check "Exit ends the program" app_ended

# ---- a relative name; a NUL byte ends the text ----
start_app nul.txt
check "a relative name shows as a full path" equals "$(title)" "$E2E_DIR/nul.txt-KANOKPAD"
keys ctrl+s
check "the text ends at the first NUL byte" eventually expect_bytes "$E2E_DIR/nul.txt" 'one\r\ntwo\r\n'
stop_app

# ---- edit a Thai file, save it; then Exit asks while modified ----
printf '%s\r\n' "$thai" >"$E2E_DIR/poem.txt"
start_app poem.txt
keys F2 d F2 space # a Thai letter on the Thai layout (0xA1), then a space
keys ctrl+s
check "typed text is saved" eventually expect_bytes "$E2E_DIR/poem.txt" "\xA1 $thai\r\n"
keys x
menu_item f x
check "Exit with changes asks first" wait_windows 2
shot files-exit-question
focus_dialog
xdotool key Escape # No
check "No discards the changes and ends the program" app_ended
check "the file is as saved before" expect_bytes "$E2E_DIR/poem.txt" "\xA1 $thai\r\n"

start_app poem.txt
keys y
menu_item f x
wait_windows 2
focus_dialog
xdotool key Return # Yes, the default
check "Yes leads to the Save As dialog" wait_window "Save file as"
choose answered
check "the changes are saved under the new name" eventually expect_bytes "$E2E_DIR/answered.txt" "y\xA1 $thai\r\n"
check "and the program ends" app_ended
finish
