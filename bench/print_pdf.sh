#!/usr/bin/env bash
# Prints a long Thai text to PDF from the command line and reports the time, the pages per
# second and the bytes per page, and how the pages are stored.
# Usage: bench/print_pdf.sh [BUILD_DIR] [LINES] (defaults: build beside bench/, 3200 lines,
# about 100 pages of wrapped random Thai words, the hardest text to compress).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
lines=${2:-3200}
for tool in "$build/kanokpad" "$build/probe_gen"; do
    [ -x "$tool" ] || { echo "missing $tool: build first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/probe_gen" lines "$work/text.txt" $((lines * 67))
best=
for _ in 1 2 3; do
    start=$(date +%s.%N)
    env -u DISPLAY "$build/kanokpad" --print "$work/text.txt" --pdf "$work/out.pdf"
    took=$(echo "$(date +%s.%N) - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$took < $best" | bc)" -eq 1 ]; then best=$took; fi
done
pages=$(pdfinfo "$work/out.pdf" | awk '/^Pages:/ {print $2}')
bytes=$(stat -c %s "$work/out.pdf")
echo "lines $(wc -l <"$work/text.txt"), pages $pages, best of 3: $best s"
echo "pages per second: $(echo "$pages / $best" | bc)"
echo "bytes per page: $((bytes / pages))"
echo "page pictures: $(pdfimages -list "$work/out.pdf" | tail -n +3 | wc -l)"
echo "fonts of the text's cells: $(pdffonts "$work/out.pdf" | tail -n +3 | wc -l)"
