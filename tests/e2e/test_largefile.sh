# A large file as a user opens it: the first page shows while the rest is still being read,
# with the title telling how far the reading is; what is typed meanwhile stays, Ctrl+End lands
# on the real last line, and Save writes the whole file with both edits.
source "$(dirname "$0")/lib.sh"
start_xvfb

# About 300 MB of lines, a Thai letter first so that the file is TIS-620 from its first line.
# Written to disk and dropped from the page cache where the system allows it, so that it is
# read from the disk as a file that was not opened lately is.
doc=$E2E_DIR/large.txt
{
    printf '\xA1 first\n'
    seq -f 'line %.0f of a long document' 1 10000000
    printf 'the last line\n'
} >"$doc"
lines=$(wc -l <"$doc")
python3 -c 'import os, sys
fd = os.open(sys.argv[1], os.O_RDONLY)
os.fsync(fd)
os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)' "$doc" 2>/dev/null || true

loading() { case "$(title)" in "Loading "*"- $doc-KANOKPAD") return 0 ;; esac; return 1; }

start_app "$doc"

check "the window shows while the file is still being read, and says how far" loading
shot largefile-first-page
# Only a shot taken while the reading went on shows the first page before the rest.
if loading; then
    check "the first page is drawn before the rest is read" colour_count_is largefile-first-page '#000000' -gt 2000
fi
xdotool type --delay 30 'typed '
check "the keys are served while the file is read" loading
keys ctrl+End
xdotool type --delay 30 'END'
loaded() { [ "$(title)" = "$doc-KANOKPAD" ]; }
check "the title comes back once the whole file is in" wait_for 120 loaded

keys ctrl+s
saved() {
    [ "$(head -n 1 "$doc")" = $'typed \xA1 first' ] &&
        [ "$(tail -n 2 "$doc")" = $'the last line\nEND' ]
}
check "Save writes the whole file with what was typed at its start and at its end" wait_for 120 saved
check "no line is lost or added but the one typed after the last" equals "$(wc -l <"$doc")" "$((lines + 1))"
finish
