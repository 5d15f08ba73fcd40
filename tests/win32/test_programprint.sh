#!/usr/bin/env bash
# Printing from the real kanokpad.exe under Wine: File > Print opens the system's print dialog,
# Print to file asks for the file's name, and Wine's PostScript driver writes the job there,
# one page titled by the document that shows the document's two lines at the top left.
#   test_programprint.sh WINE kanokpad.exe printprobe.exe
source "$(dirname "$0")/program.sh" "$1" "$2"
command -v gs >/dev/null || skip "ghostscript is not installed"
status=0
"$WINE" "$3" --add >/dev/null 2>&1 || status=$?
[ "$status" -eq 77 ] && skip "the test printer cannot be set up (no cups-pdf PPD)"
[ "$status" -eq 0 ] || { echo "FAIL: the test printer is added"; exit 1; }

cd "$E2E_DIR"
printf '\xa1\xe7\xe4\xb4\xe9 line one\r\nsecond \xb7\xd4\xe9\r\n' >doc.txt
start_app "$(winepath "$E2E_DIR/doc.txt")"
check "the document opens" wait_for 30 title_is "$(winepath "$E2E_DIR/doc.txt")-KANOKPAD"

keys ctrl+p
check "Print opens the print dialog" dialog_shown Print
xdotool windowfocus --sync "$(xdotool search --onlyvisible --pid "$APP_PID" --name '^Print$' | head -1)"
keys alt+l Return # Print to file
job=$E2E_DIR/job.prn
check "Print to file asks for the file" choose_in "Print to File" "$(winepath "$job")"
ended() { grep -q '^%%EOF' "$job" 2>/dev/null; }
check "the job is written to it" eventually ended
check "as one page" grep -q '^%%Pages: 1' "$job"
check "titled by the document" grep -q '^%%Title: doc.txt' "$job"
check "the main window is alone again" wait_for 10 windows_are 1

gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pbmraw -r100 -sOutputFile="$E2E_DIR/page.pbm" "$job"
IFS='x+' read -r w h x y <<<"$(convert "$E2E_DIR/page.pbm" -format '%@' info:)"
# At 100 dpi: within an inch of the top left, the first line some 1.4 inches long, two lines
# high.
check "the page shows the two lines at its top left" equals \
    "$((x < 100 && y < 100)) $((w > 120 && w < 160)) $((h > 30 && h < 70))" "1 1 1"
shot programprint
finish
