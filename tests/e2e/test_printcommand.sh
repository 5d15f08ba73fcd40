# Printing from the command line to a PDF file, with no display: the pages, the ink where the
# text is and none in the margins, pages drawn in glyphs of the program's own, and the errors.
source "$(dirname "$0")/lib.sh"

print_pdf() { env -u DISPLAY -u QT_QPA_PLATFORM "$KANOKPAD" "$@" 2>"$E2E_DIR/stderr"; }

# 70 lines of 20 cells, each a consonant with an upper vowel and a tone mark. A4 holds 32 rows
# a page and Letter 30, so either prints 3 pages; at Large (16 or 15 rows) 5.
cell=$'\xa1\xd4\xe8'
line=""
for _ in $(seq 20); do line+=$cell; done
for _ in $(seq 70); do printf '%s\r\n' "$line"; done >"$E2E_DIR/thai.txt"

pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }

# The image of page 1 at 100 dpi, the page bitmap's own resolution: "width height" of the
# page, then the ink's bounding box as "width height left top".
page1_ink() {
    pdftoppm -r 100 -f 1 -l 1 -png "$1" "$E2E_DIR/page"
    cp "$E2E_DIR"/page-1.png "$SHOTS/$2.png"
    identify -format '%w %h ' "$E2E_DIR"/page-1.png
    convert "$E2E_DIR"/page-1.png -threshold 50% -format '%@' info: | tr 'x+' '  '
}

# Ink within the print area: 1/10 of the width on the left, 1/20 on the right, top and bottom.
inside_margins() { # PAGEW PAGEH W H X Y
    awk -v pw="$1" -v ph="$2" -v w="$3" -v h="$4" -v x="$5" -v y="$6" 'BEGIN {
        exit !(x >= pw / 10 && y >= ph / 20 && x + w <= pw - pw / 20 && y + h <= ph - ph / 20) }'
}
between() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }

pdf=$E2E_DIR/thai.pdf
print_pdf --print "$E2E_DIR/thai.txt" --pdf "$pdf"
check "prints without a display" equals "$?" 0
check "three pages" equals "$(pages "$pdf")" 3
check "no page pictures" equals "$(pdfimages -list "$pdf" | tail -n +3 | wc -l)" 0
check "the cells are glyphs of Type 3 fonts" equals "$(pdffonts "$pdf" | awk 'NR > 2 {print $2, $3}' | sort -u)" "Type 3"
check "a few KB a page" [ "$(stat -c %s "$pdf")" -lt $((3 * 10 * 1024)) ]

read -r pw ph w h x y <<<"$(page1_ink "$pdf" print-small)"
check "ink on page 1" [ "${w:-0}" -gt 0 ]
check "no ink in the margins" inside_margins "$pw" "$ph" "$w" "$h" "$x" "$y"
# 20 cells of 12 pixels; the rows run down the whole page.
check "the text's width, 20 cells" between "$w" 228 242
check "the text's height, a page of rows" [ "$h" -gt $((ph * 3 / 4)) ]

print_pdf --print "$E2E_DIR/thai.txt" --pdf "$E2E_DIR/large.pdf" --large
check "Large prints five pages" equals "$(pages "$E2E_DIR/large.pdf")" 5
read -r pw ph w h x y <<<"$(page1_ink "$E2E_DIR/large.pdf" print-large)"
check "Large cells are twice as wide" between "$w" 468 484
check "Large keeps the margins" inside_margins "$pw" "$ph" "$w" "$h" "$x" "$y"

fails_with_one_line() { # DESCRIPTION ARGS...
    local what=$1
    shift
    print_pdf "$@" && status=0 || status=$?
    check "$what fails" [ "$status" -ne 0 ]
    check "$what says why in one line" equals "$(wc -l <"$E2E_DIR/stderr")" 1
}
fails_with_one_line "a missing file" --print "$E2E_DIR/none.txt" --pdf "$E2E_DIR/none.pdf"
check "a missing file writes no PDF" [ ! -e "$E2E_DIR/none.pdf" ]
fails_with_one_line "an unwritable PDF" --print "$E2E_DIR/thai.txt" --pdf "$E2E_DIR/no/dir.pdf"
fails_with_one_line "a missing --pdf" --print "$E2E_DIR/thai.txt"

# On a terminal the print tells how far it has come, page by page; elsewhere stderr stays
# quiet, as the checks above show.
script -qec "env -u DISPLAY -u QT_QPA_PLATFORM '$KANOKPAD' --print '$E2E_DIR/thai.txt' \
    --pdf '$E2E_DIR/told.pdf'" /dev/null | tr '\r' '\n' >"$E2E_DIR/terminal"
check "a print on a terminal shows its progress" grep -q "^kanokpad: printing page 2 of 3$" \
    "$E2E_DIR/terminal"
check "and ends at its last page" equals "$(grep . "$E2E_DIR/terminal" | tail -1)" \
    "kanokpad: printing page 3 of 3"

# A print stopped by a signal leaves neither its hidden unfinished file nor the target, and
# ends as that signal ends a program. Its text takes several seconds to print.
LC_ALL=C awk -v line="$line" 'BEGIN { for (i = 0; i < 100000; i++) printf "%s\r\n", line }' \
    >"$E2E_DIR/long.txt"
unfinished() { compgen -G "$E2E_DIR/.stopped.pdf.*" >/dev/null; }
set -m # a background job started with job control on keeps its SIGINT
for sig in TERM INT; do
    env -u DISPLAY -u QT_QPA_PLATFORM "$KANOKPAD" --print "$E2E_DIR/long.txt" \
        --pdf "$E2E_DIR/stopped.pdf" 2>"$E2E_DIR/stderr" &
    printing=$!
    check "SIG$sig: the print has begun its file" wait_for 30 unfinished
    kill -s "$sig" "$printing"
    wait "$printing" && status=0 || status=$?
    check "SIG$sig ends the print as the signal does" \
        equals "$status" "$((128 + $(kill -l "$sig")))"
    check "SIG$sig leaves no unfinished file" equals "$(compgen -G "$E2E_DIR/.stopped.pdf.*")" ""
    check "SIG$sig leaves no target" [ ! -e "$E2E_DIR/stopped.pdf" ]
done
set +m

# The output is refused, and left as it was, when it is the input itself or is no regular file.
cp "$E2E_DIR/thai.txt" "$E2E_DIR/self.txt"
ln -s self.txt "$E2E_DIR/selflink.txt"
fails_with_one_line "a PDF onto its own input" --print "$E2E_DIR/self.txt" --pdf "$E2E_DIR/selflink.txt"
check "the input is kept" cmp -s "$E2E_DIR/thai.txt" "$E2E_DIR/self.txt"
mkfifo "$E2E_DIR/fifo"
fails_with_one_line "a PDF onto a FIFO" --print "$E2E_DIR/thai.txt" --pdf "$E2E_DIR/fifo"
check "the FIFO is kept" [ -p "$E2E_DIR/fifo" ]
if [ "$(id -u)" = 0 ]; then
    mknod "$E2E_DIR/full" c 1 7
    fails_with_one_line "a PDF onto a device node" --print "$E2E_DIR/thai.txt" --pdf "$E2E_DIR/full"
    check "the device node is kept" [ -c "$E2E_DIR/full" ]
fi

# "-" is the standard output, a pipe here.
print_pdf --print "$E2E_DIR/thai.txt" --pdf - | cat >"$E2E_DIR/stdout.pdf"
check "a PDF to the standard output" equals "${PIPESTATUS[0]}" 0
check "the standard output holds the pages" equals "$(pages "$E2E_DIR/stdout.pdf")" 3
check "no file named -" [ ! -e ./- ]
finish
