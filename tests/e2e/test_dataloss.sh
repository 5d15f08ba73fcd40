# The ordinary ways a user's text used to be lost or damaged, tried on the real program: a
# cancelled Save As after Yes on Exit, saving onto a FIFO, files changed or deleted by another
# program, hard links, ACLs and attributes, running out of memory while a file opens.
source "$(dirname "$0")/lib.sh"
start_xvfb
d=$E2E_DIR
chmod 755 "$d" # the program also runs as nobody

# The question box that is not the main window gets the keys.
focus_box() {
    local box
    box=$(xdotool search --onlyvisible --pid "$APP_PID" | grep -vx "$WIN" | head -1)
    xdotool windowfocus --sync "$box" 2>/dev/null || true
}

# ---- Exit, Yes, then Esc in the Save As dialog: the program stays, with the text ----
start_app
typein "kept"
menu_item f x
check "Exit asks first" wait_for 10 windows_are 2
focus_box
xdotool key y
check "Yes opens Save As" wait_for 10 has_window "Save file as"
xdotool key Escape
check "a cancelled Save As keeps the program" wait_for 10 windows_are 1
check "and its document" app_running
save_as "$d/kept.txt"
check "the text is still there to save" eventually expect_bytes "$d/kept.txt" 'kept\r\n'

# ---- Save As onto a FIFO: refused, the FIFO stays ----
mkfifo "$d/fifo.txt"
typein "x"
save_as "$d/fifo.txt"
# Replace it? Yes, once the question has the keyboard.
wait_for 10 windows_are 3 && for _ in 1 2 3 4 5; do
    xdotool key y
    wait_for 1 windows_are 2 && break
done
check "a FIFO is refused with the reason" error_shown dataloss-fifo \
    "Cannot write file \"$d/fifo.txt\"\. It is not a regular file\."
check "the FIFO is kept" [ -p "$d/fifo.txt" ]
stop_app

# ---- a file changed or deleted by another program ----
printf 'mine\n' >"$d/doc.txt"
start_app "$d/doc.txt"
keys End
typein "!"
printf 'theirs\n' >"$d/doc.txt"
keys ctrl+s
check "Save asks before writing over another program's change" wait_for 10 windows_are 2
focus_box
xdotool key Escape # No
check "No closes the question" wait_for 10 windows_are 1
check "and leaves their bytes" expect_bytes "$d/doc.txt" 'theirs\n'
rm "$d/doc.txt"
keys ctrl+s
check "a deleted file is written again" eventually expect_bytes "$d/doc.txt" 'mine!\n'
stop_app

# ---- hard links, ACL entries and extended attributes are kept by Save ----
printf 'linked\n' >"$d/linked.txt"
ln "$d/linked.txt" "$d/other-name.txt"
printf 'tagged\n' >"$d/tagged.txt"
attrs=yes
setfattr -n user.kanokpad -v kept "$d/tagged.txt" 2>/dev/null && setfacl -m u:nobody:rw "$d/tagged.txt" 2>/dev/null || attrs=
start_app "$d/linked.txt"
keys End
typein "!"
keys ctrl+s
check "the other name of a hard link has the saved text" eventually expect_bytes "$d/other-name.txt" 'linked!\n'
check "and is still the same file" equals "$(stat -c %i "$d/linked.txt")" "$(stat -c %i "$d/other-name.txt")"
stop_app
if [ -n "$attrs" ]; then
    start_app "$d/tagged.txt"
    keys End
    typein "!"
    keys ctrl+s
    check "Save keeps the text" eventually expect_bytes "$d/tagged.txt" 'tagged!\n'
    check "and the extended attribute" equals "$(getfattr --absolute-names --only-values -n user.kanokpad "$d/tagged.txt" 2>&1)" kept
    check "and the ACL entry" eventually grep -qx 'user:nobody:rw-' <(getfacl -p "$d/tagged.txt" 2>/dev/null)
    stop_app
else
    echo "skipped: this file system takes no user attributes or ACLs"
fi

# ---- someone else's file, writable by the user who saves it, stays its owner's ----
if [ "$(id -u)" -eq 0 ]; then
    mkdir -m 777 "$d/shared" "$d/nobodyhome"
    printf 'shared\n' >"$d/shared/root.txt"
    chmod 666 "$d/shared/root.txt"
    APP_RUNNER="setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=$d/nobodyhome" \
        start_app "$d/shared/root.txt"
    keys End
    typein "!"
    keys ctrl+s
    check "an ordinary user saves root's writable file" eventually expect_bytes "$d/shared/root.txt" 'shared!\n'
    check "which stays root's" equals "$(stat -c %U "$d/shared/root.txt")" root
    check "and leaves nothing beside it" equals "$(ls -A "$d/shared")" root.txt
    stop_app
fi

# ---- out of memory while a file opens: the error box, an empty document, the program goes on ----
# With one malloc arena, the program's address space is what it needs (some 150 MB) rather
# than the 64 MB that glibc reserves for each thread's arena; 400 MB of text cannot fit in
# 150 MB more, and what the failed load took is given back.
(set +o pipefail; yes 'abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstuvwxyz' |
    head -c 400000000) >"$d/big.txt"
APP_RUNNER="env MALLOC_ARENA_MAX=1" start_app
base_kb=$(awk '/^VmSize:/ {print $2}' "/proc/$APP_PID/status")
echo "  address space at start: $base_kb KB"
stop_app
if [ "$base_kb" -gt $((4 * 1024 * 1024)) ]; then
    # The address sanitizer's shadow memory alone takes terabytes of address space.
    echo "skipped: out of memory, in a build whose address space cannot be limited"
    rm -f "$d/big.txt"
    finish
    exit
fi
APP_RUNNER="env MALLOC_ARENA_MAX=1 prlimit --as=$(((base_kb + 150 * 1024) * 1024)) --" \
    start_app "$d/big.txt"
check "running out of memory is shown" error_shown dataloss-oom "Out of memory"
check "the program goes on" app_running
check "the document is the file's name, empty" equals "$(title)" "$d/big.txt-KANOKPAD"
check "and answers" answers
rm -f "$d/big.txt"
stop_app
finish
