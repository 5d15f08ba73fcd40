# Hostile files, opened from the command line and through Open: a 200 MB document, one line of
# 10 MB, random binary data, only NUL bytes, every byte value, a file without read permission,
# a folder, a file whose reading fails, a FIFO without a writer, and a file that grows while it
# is read. None crashes or hangs: each opens as the text before its first NUL byte, or shows
# the system's reason in the error box and leaves one empty line under its name. The time
# until the program answers again is printed for each, with the size of what it holds.
source "$(dirname "$0")/lib.sh"
start_xvfb
d=$E2E_DIR
chmod 755 "$d" # the unreadable file is opened by a program running as nobody

ms() { date +%s%3N; }

# The lines the program holds of a file, as Save writes them: the text before the first NUL,
# split at CR LF, lone CR and lone LF, each line followed by the text's first break (CR LF
# when it has none); one empty line at least.
saved_form() {
    perl -e 'local $/; my $t = <STDIN> // ""; $t =~ s/\0.*//s;
        my $b = $t =~ /(\r\n|\r|\n)/ ? $1 : "\r\n";
        my @l = split /\r\n|\r|\n/, $t, -1; pop @l if @l && $l[-1] eq ""; @l = ("") unless @l;
        print map { "$_$b" } @l' <"$1"
}

# report WHAT T0: how long from T0 until the program answered.
report() {
    local took=$(($(ms) - $2))
    printf '  %-44s answered after %6d ms\n' "$1" "$took"
    echo "$1|$took" >>"$d/times"
}

# save_copy NAME: Save As into the test's folder; waits until the file is there and the dialog
# gone. The document is then no longer modified.
save_copy() {
    save_as "$d/$1" && wait_for 60 test -e "$d/$1" && wait_for 60 windows_are 1 ||
        { list_windows; return 1; }
}

same_bytes() { # same_bytes FILE EXPECTED-FILE
    cmp -s "$1" "$2" || {
        echo "  $1 differs from $2: $(stat -L -c %s "$1") bytes against $(stat -L -c %s "$2")"
        return 1
    }
}

# opened_error PATH REASON: the error box of a file that could not be opened or read.
opened_error() {
    error_shown "hostile-error-$(basename "$1")" "Cannot (open|read) file \"$1\"\. $2"
}

# repeated LINE -n COUNT, repeated LINE -c BYTES: the line and CR LF over and over. yes ends
# by a broken pipe, which is no failure here.
repeated() {
    local line=$1
    shift
    (set +o pipefail; yes "$line"$'\r' | head "$@")
}

# ---- the files ----
thai=$'\xA1\xD2\xC3\xB7\xB4\xCA\xCD\xBA \xBB\xD5\xE9 \xB7\xD5\xE8 text 0123456789'
repeated "$thai" -n $((200 * 1024 * 1024 / (${#thai} + 2))) >"$d/big.txt"
{ repeated "$thai " -c $((10 * 1024 * 1024 * 2)) | tr -d '\r\n' | head -c $((10 * 1024 * 1024)) || true
    printf '\r\n'; } >"$d/longline.txt"
perl -e 'srand(20261222); print map { chr(int(rand(256))) } 1 .. 1048576' >"$d/random.bin"
head -c 1048576 /dev/zero >"$d/nul.bin"
perl -e 'print map { chr } 1 .. 255, 0, 1 .. 255' >"$d/allbytes.bin"
printf 'secret\r\n' >"$d/unreadable.txt"
chmod 000 "$d/unreadable.txt"
mkdir "$d/folder"
mkfifo "$d/fifo"
# The two text files are in that form already, and are their own expected copies.
for f in random.bin nul.bin allbytes.bin; do saved_form "$d/$f" >"$d/$f.expected"; done
for f in big.txt longline.txt; do ln -s "$f" "$d/$f.expected"; done
printf '\r\n' >"$d/empty.expected"

# As root, permissions stop no read: the program then runs as nobody for that file.
unreadable_runner=
if [ "$(id -u)" -eq 0 ]; then
    unreadable_runner="setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=$d/nobody"
    mkdir -m 777 "$d/nobody"
fi

# ---- from the command line ----
t0=$(ms)
start_app
answers
report "nothing (for comparison)" "$t0"
stop_app

for f in big.txt longline.txt random.bin nul.bin allbytes.bin; do
    t0=$(ms)
    start_app "$d/$f"
    check "$f from the command line: the program answers" answers
    report "$f from the command line" "$t0"
    check "$f: the title names it" equals "$(title)" "$d/$f-KANOKPAD"
    shot "hostile-$f"
    check "$f: it holds the text before the first NUL" save_copy "$f.saved"
    check "$f: saved, it is that text with its first break" same_bytes "$d/$f.saved" "$d/$f.expected"
    rm -f "$d/$f.saved"
    stop_app
done

for f in folder fifo; do
    t0=$(ms)
    start_app "$d/$f"
    if [ "$f" = folder ]; then
        check "a folder from the command line: the error box" opened_error "$d/folder" "Is a directory"
    fi
    check "$f from the command line: the program answers" answers
    report "$f from the command line" "$t0"
    check "$f: the title names it" equals "$(title)" "$d/$f-KANOKPAD"
    check "$f: one empty line is left" save_copy "$f.saved"
    check "$f: saved, it is one empty line" same_bytes "$d/$f.saved" "$d/empty.expected"
    stop_app
done

# A file whose reading fails after it opened: the kernel refuses reads of this process memory.
t0=$(ms)
start_app /proc/self/mem
check "a failing read: the error box" opened_error /proc/self/mem "Input/output error"
check "a failing read: the program answers" answers
report "/proc/self/mem from the command line" "$t0"
stop_app

APP_RUNNER=$unreadable_runner start_app "$d/unreadable.txt"
t0=$(ms)
check "an unreadable file from the command line: the error box" \
    opened_error "$d/unreadable.txt" "Permission denied"
check "an unreadable file: the program answers" answers
report "unreadable.txt from the command line" "$t0"
check "an unreadable file: the title names it" equals "$(title)" "$d/unreadable.txt-KANOKPAD"
# Through Open as well, while the program runs as that user.
open_file "$d/unreadable.txt"
t0=$(ms)
check "an unreadable file through Open: the error box" \
    opened_error "$d/unreadable.txt" "Permission denied"
check "an unreadable file through Open: the program answers" answers
report "unreadable.txt through Open" "$t0"
stop_app

# ---- through Open, one after the other in one program ----
start_app
for f in big.txt longline.txt random.bin nul.bin allbytes.bin fifo; do
    open_file "$d/$f"
    t0=$(ms)
    check "$f through Open: the program answers" answers
    report "$f through Open" "$t0"
    check "$f through Open: the title names it" equals "$(title)" "$d/$f-KANOKPAD"
    expected=$d/$f.expected
    [ "$f" = fifo ] && expected=$d/empty.expected
    check "$f through Open: it holds the text before the first NUL" save_copy "$f.opened"
    check "$f through Open: saved, it is that text" same_bytes "$d/$f.opened" "$expected"
    rm -f "$d/$f.opened"
done

# ---- typing at the start and at the far end of the 10 MB line ----
open_file "$d/longline.txt"
answers
t0=$(ms)
xdotool type --delay 20 "start"
keys End
xdotool type --delay 20 "end"
check "typing on the 10 MB line: the program answers" answers
report "8 keys typed on the 10 MB line" "$t0"
shot hostile-longline-typed
size_is() { [ "$(stat -c %s "$1")" -eq "$2" ]; }
keys ctrl+s
wait_for 60 size_is "$d/longline.txt" $((10 * 1024 * 1024 + 10)) || true
check "the 10 MB line begins with what was typed" equals "$(head -c 5 "$d/longline.txt")" "start"
# At the caret's last column each letter goes in before the one typed before it, as the caret
# cannot move on.
check "and holds what was typed at its far end" env LC_ALL=C grep -qaF "dne" "$d/longline.txt"
check "and is 8 bytes longer" equals "$(stat -c %s "$d/longline.txt")" $((10 * 1024 * 1024 + 10))

# ---- a file that grows while it is read ----
# Whole lines are appended a megabyte at a time, and now and then the file is cut back to its
# first 32 MB, until the program has answered.
chunk=$d/chunk
repeated "$thai" -n $((1024 * 1024 / (${#thai} + 2))) >"$chunk"
for _ in $(seq 64); do cat "$chunk"; done >"$d/growing.txt"
change_size() {
    for round in $(seq 400); do
        cat "$chunk" >>"$d/growing.txt"
        sleep 0.01 # the file grows while the program reads it: at a pace, not all at once
        [ $((round % 50)) -eq 0 ] && truncate -s $((32 * $(stat -c %s "$chunk"))) "$d/growing.txt"
    done
}
change_size &
writer=$!
open_file "$d/growing.txt"
t0=$(ms)
check "a growing file through Open: the program answers" answers
report "growing.txt through Open" "$t0"
running "$writer" && kill "$writer" 2>/dev/null || true
wait "$writer" 2>/dev/null || true
# The file changed after it was read, so the window, coming back (as when a menu closes),
# offers to load it again: No, until a closed menu no longer brings the question.
for _ in 1 2 3 4 5; do
    open_menu e && xdotool key Escape
    caught_up
    windows_are 1 && break
    focus_dialog
    xdotool key Escape
    caught_up
done
check "a growing file: it holds whole lines of what was written" save_copy growing.saved
# Every line but perhaps the last, which the reading may have cut, is the written line.
check "a growing file: saved, every line is a written one" \
    perl -ne 'BEGIN { $w = shift } chomp; s/\r$//; $n++;
        exit 1 if $_ ne $w && !(eof && index($w, $_) == 0); END { exit 1 unless $n }' \
    "$thai" "$d/growing.saved"
rm -f "$d/growing.txt" "$d/growing.saved"
check "the program is still running" app_running
stop_app

echo "hostile files (what, milliseconds until the program answered):"
cat "$d/times"
finish
