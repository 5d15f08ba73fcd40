# Undo and redo as a user meets them: Thai typed with its marks, taken back with Ctrl+Z and
# brought again with Ctrl+Shift+Z, then saved; and a document undone back to the text it was
# opened with closes without asking to be saved.
source "$(dirname "$0")/lib.sh"
start_xvfb

word=$'\xA1\xD2\xC3' # a Thai word in TIS-620
printf '%s\r\n' "$word" >"$E2E_DIR/undo.txt"

# "ก็ได้" typed before the word: marks stacked on their consonants.
typed=$'\xA1\xE7\xE4\xB4\xE9'

start_app undo.txt
typein "ก็ได้"
keys ctrl+z
shot undo-undone
keys ctrl+shift+z
keys ctrl+s
check "redo brings back what undo took, and Save writes it" \
    eventually expect_bytes "$E2E_DIR/undo.txt" "$typed$word\r\n"
stop_app

# Undone step by step back to the text as opened: the screen is the one that opening showed,
# and Exit asks nothing.
start_app undo.txt
shot undo-opened
typein "ก็ได้"
keys Return ctrl+Return ctrl+n
for _ in $(seq 12); do keys ctrl+z; done
as_opened() { equals "$(compare -metric AE "$SHOTS/undo-opened.png" "$SHOTS/undo-back.png" null: 2>&1 || true)" "0"; }
check "undo leaves the screen as opening showed it" shot_until undo-back as_opened
menu_item f x
check "Exit after undoing every change asks nothing" app_ended
check "the file is as it was" expect_bytes "$E2E_DIR/undo.txt" "$typed$word\r\n"
finish
