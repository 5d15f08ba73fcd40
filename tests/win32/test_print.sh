#!/usr/bin/env bash
# Printing through GDI to a real printer driver (Wine's PostScript driver, writing the job to a
# file): the job has its pages, and each page shows its stretched one-bit image, pixel for
# pixel at the printer's resolution, where it was drawn.
#   test_print.sh WINE printprobe.exe
source "$(dirname "$0")/wine.sh" "$@"
command -v gs >/dev/null || skip "ghostscript is not installed"

status=0
page=$("$WINE" "$KANOKPAD" "Z:${E2E_DIR//\//\\}\\job.ps" | tr -d '\r') || status=$?
[ "$status" -eq 77 ] && skip "the test printer cannot be set up (no cups-pdf PPD)"
check "the job is printed" equals "$status" 0
read -r width height dpi pages <<<"$page"
check "the printer has an A4 page at its resolution" equals "$dpi $((width > 8 * dpi)) $((height > 11 * dpi))" "300 1 1"
check "the job had two pages while printing" equals "$pages" 2
check "the job has two pages" grep -q '^%%Pages: 2' "$E2E_DIR/job.ps"
gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pbmraw -r"$dpi" -sOutputFile="$E2E_DIR/page%d.pbm" "$E2E_DIR/job.ps"
ink() { convert "$E2E_DIR/page$1.pbm" -format '%@' info:; } # the black's bounding box
IFS='x+' read -r w1 h1 x1 y1 <<<"$(ink 1)"
IFS='x+' read -r w2 h2 x2 y2 <<<"$(ink 2)"
check "page 1 shows its image's black half, 5 times as large" equals "${w1}x$h1" 100x100
check "page 2 shows its square stretched to 200 x 100" equals "${w2}x$h2" 200x100
check "each where it was drawn" equals "$((x2 - x1)) $((y2 - y1))" "-50 300"
finish
