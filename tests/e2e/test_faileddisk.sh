# Saving onto disks that fail: Save, Save As and the dictionary's Save As on a full file
# system, into a read-only folder and over a read-only file. Each time the old file keeps its
# bytes, no temporary file is left, the error box shows the system's reason, the document or
# the dictionary stays modified, and a later save to a good place works.
#
# As root, the test mounts a small tmpfs and fills it, and mounts another read-only; as
# permissions stop nothing for root, the folder and file without write permission are saved
# to by the program running as nobody. Without root, or where mounting is not allowed, the
# full and read-only file systems are skipped, with a message saying so.
source "$(dirname "$0")/lib.sh"
start_xvfb
d=$E2E_DIR
chmod 755 "$d"

mounts=()
unmount_all() {
    for m in "${mounts[@]}"; do umount "$m" 2>/dev/null || true; done
}
mount_tmpfs() { # mount_tmpfs SIZE FOLDER
    mount -t tmpfs -o "size=$1" tmpfs "$2" 2>/dev/null && mounts+=("$2")
}
trap 'unmount_all; e2e_cleanup' EXIT

# No file of the saver's own beside the ones the test made: temporary files begin with a dot.
no_temporary() { # no_temporary FOLDER
    local left
    left=$(find "$1" -mindepth 1 -maxdepth 1 -name '.*' -printf '%f ')
    [ -z "$left" ] || { echo "  left in $1: $left"; return 1; }
}

# saving_failed SHOT PATH REASON: the error box of a file that could not be created or written.
# The error reaches stderr just before its box shows: waiting for it first keeps the dialogs
# closing before it from being taken for the box.
saving_failed() {
    local pattern="Cannot (create|write) file \"$2\"\\. $3"
    wait_for 30 grep -qE "^kanokpad: $pattern\$" "$E2E_DIR/app.log"
    error_shown "faileddisk-$1" "$pattern"
}

# The document is still modified: Open first asks whether to save it. No, then Esc in the Open
# dialog, leave it as it was.
document_modified() {
    keys ctrl+o
    wait_for 10 windows_are 2 || return 1
    if has_window "Open file"; then
        xdotool key Escape
        echo "  Open asked nothing"
        return 1
    fi
    answer_no && wait_for 10 has_window "Open file" && xdotool key Escape && wait_for 10 windows_are 1
}

# The dictionary is still modified: the Dictionary menu's Open first asks whether to save it.
dictionary_modified() {
    menu_item d o
    wait_for 10 windows_are 2 || return 1
    if has_window "Open dictionary"; then
        xdotool key Escape
        echo "  Open dictionary asked nothing"
        return 1
    fi
    answer_no && wait_for 10 has_window "Open dictionary" && xdotool key Escape &&
        wait_for 10 windows_are 1
}

# The question box that is not the main window answers No (Esc).
answer_no() {
    local box
    box=$(xdotool search --onlyvisible --pid "$APP_PID" | grep -vx "$WIN" | head -1)
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Escape
}

# Save As onto a file that exists: the dialog asks before replacing it, and Yes goes on.
save_over() { # save_over PATH
    save_as "$1"
    wait_for 10 windows_are 3 || return 1
    xdotool key y
}

dictionary_save_as() { # dictionary_save_as PATH
    menu_item d s
    wait_for 10 has_window "Save dictionary as" && choose "$1"
}

add_caret_line() { # to the dictionary, through its menu
    menu_item d i && caught_up
}

saved_as() { # saved_as PATH BYTES: the save reached the file
    wait_for 30 test -e "$1" && wait_for 10 windows_are 1 && expect_bytes "$1" "$2"
}

# ---- a full file system, and a read-only one, as root ----
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: a full and a read-only file system need root to mount a tmpfs"
elif ! mkdir "$d/full" "$d/ro" || ! mount_tmpfs 256k "$d/full" || ! mount_tmpfs 64k "$d/ro"; then
    echo "skipped: a tmpfs cannot be mounted here"
    unmount_all
else
    full=$d/full ro=$d/ro
    printf 'old bytes\r\n' >"$full/old.txt"
    printf 'old\r\n' >"$full/old.dic"
    printf 'kept\r\n' >"$ro/old.txt"
    dd if=/dev/zero of="$full/filler" bs=4k 2>/dev/null || true # until no room is left
    mount -o remount,ro "$ro"

    start_app "$full/old.txt"
    xdotool type --delay 30 "new "
    keys ctrl+s
    check "Save on a full disk: the error box with the reason" \
        saving_failed save-full "$full/old.txt" "No space left on device"
    check "Save on a full disk: the old file keeps its bytes" expect_bytes "$full/old.txt" 'old bytes\r\n'
    check "Save on a full disk: no temporary file is left" no_temporary "$full"
    check "Save on a full disk: the document stays modified" document_modified

    save_as "$full/new.txt"
    check "Save As on a full disk: the error box with the reason" \
        saving_failed saveas-full "$full/new.txt" "No space left on device"
    check "Save As on a full disk: no file is made" test ! -e "$full/new.txt"
    check "Save As on a full disk: no temporary file is left" no_temporary "$full"

    save_over "$ro/old.txt"
    check "Save As over a file on a read-only disk: the error box with the reason" \
        saving_failed saveas-readonly "$ro/old.txt" "Read-only file system"
    check "Save As on a read-only disk: the old file keeps its bytes" expect_bytes "$ro/old.txt" 'kept\r\n'
    save_as "$ro/new.txt"
    check "Save As into a read-only disk: the error box with the reason" \
        saving_failed saveas-readonlynew "$ro/new.txt" "Read-only file system"
    check "Save As on a read-only disk: the document stays modified" document_modified

    add_caret_line
    dictionary_save_as "$full/old.dic"
    wait_for 10 windows_are 3 && xdotool key y # replacing it is asked first
    check "the dictionary's Save As on a full disk: the error box with the reason" \
        saving_failed dicsaveas-full "$full/old.dic" "No space left on device"
    check "the dictionary's Save As on a full disk: the old file keeps its bytes" \
        expect_bytes "$full/old.dic" 'old\r\n'
    check "the dictionary's Save As on a full disk: no temporary file is left" no_temporary "$full"
    check "the dictionary's Save As on a full disk: the dictionary stays modified" dictionary_modified

    save_as "$d/good.txt"
    check "then Save As to a good place saves the document" saved_as "$d/good.txt" 'new old bytes\r\n'
    dictionary_save_as "$d/good.dic"
    check "and the dictionary's Save As saves the dictionary" saved_as "$d/good.dic" 'new old bytes\r\n'
    stop_app
fi

# ---- a folder and a file without write permission ----
runner=
if [ "$(id -u)" -eq 0 ]; then
    mkdir -m 777 "$d/nobody"
    runner="setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=$d/nobody"
fi
perm=$d/perm
mkdir -m 777 "$perm"
mkdir -m 555 "$perm/readonly"
printf 'kept\r\n' >"$perm/readonly.txt"
chmod 444 "$perm/readonly.txt"
[ "$(id -u)" -eq 0 ] && chown nobody "$perm/readonly.txt"

APP_RUNNER=$runner start_app "$perm/readonly.txt"
xdotool type --delay 30 "new "
keys ctrl+s
check "Save over a read-only file: the error box with the reason" \
    saving_failed save-readonlyfile "$perm/readonly.txt" "Permission denied"
check "Save over a read-only file: it keeps its bytes" expect_bytes "$perm/readonly.txt" 'kept\r\n'
check "Save over a read-only file: no temporary file is left" no_temporary "$perm"
check "Save over a read-only file: the document stays modified" document_modified

save_as "$perm/readonly/new.txt"
check "Save As into a read-only folder: the error box with the reason" \
    saving_failed saveas-readonlyfolder "$perm/readonly/new.txt" "Permission denied"
check "Save As into a read-only folder: nothing is made there" \
    equals "$(find "$perm/readonly" -mindepth 1 | wc -l)" 0

add_caret_line
dictionary_save_as "$perm/readonly/words.dic"
check "the dictionary's Save As into a read-only folder: the error box with the reason" \
    saving_failed dicsaveas-readonlyfolder "$perm/readonly/words.dic" "Permission denied"
check "the dictionary's Save As into a read-only folder: the dictionary stays modified" \
    dictionary_modified

save_as "$perm/good.txt"
check "then Save As to a good place saves the document" saved_as "$perm/good.txt" 'new kept\r\n'
dictionary_save_as "$perm/good.dic"
check "and the dictionary's Save As saves the dictionary" saved_as "$perm/good.dic" 'new kept\r\n'
stop_app
finish
