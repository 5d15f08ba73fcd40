# The Print command through the real print dialog: it opens from the File menu, offers its
# print-to-PDF target, prints there on OK and nothing on Cancel. The PDF is the program's own:
# its text reads back, and it is titled with the document's name.
source "$(dirname "$0")/lib.sh"
export HOME=$E2E_DIR # the dialog proposes ~/print.pdf
start_xvfb
start_app

open_print_dialog() {
    xdotool windowfocus --sync "$WIN"
    xdotool key --window "$WIN" alt+f
    sleep 0.5
    xdotool key p
    for _ in $(seq 30); do
        [ "$(visible_windows)" -gt 1 ] && return 0
        sleep 0.1
    done
    return 1
}
pdf=$E2E_DIR/print.pdf

check "File > Print opens the dialog" open_print_dialog
xdotool key Escape
sleep 0.5
check "Cancel prints nothing" [ ! -e "$pdf" ]
check "the dialog is gone" equals "$(visible_windows)" 1

check "the dialog opens again" open_print_dialog
xdotool key alt+o # its options: All and Selection, the page range switched off
sleep 0.5
shot print-dialog
xdotool key Return
for _ in $(seq 50); do
    [ -s "$pdf" ] && [ "$(visible_windows)" -eq 1 ] && break
    sleep 0.1
done
check "OK prints to the PDF file" [ -s "$pdf" ]
check "one page for the empty document" equals "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')" 1
check "the title is back" equals "$(title)" "noname.txt-KANOKPAD"

doc="$E2E_DIR/thai.txt"
printf '\xCA\xC7\xD1\xCA\xB4\xD5 \xA4\xC3\xD1\xBA\r\n\xA1\xD4\xE8\xA7 \xE4\xC1\xE9\r\n' >"$doc"
stop_app # the print left the document modified, as printing does
start_app "$doc"
rm -f "$pdf"
keys ctrl+p
wait_for 10 windows_are 2 && xdotool key Return
check "and prints to the PDF file" wait_for 20 test -s "$pdf"
wait_for 10 windows_are 1
check "in the program's own glyphs" equals "$(pdffonts "$pdf" | awk 'NR > 2 {print $2, $3}' | sort -u)" "Type 3"
check "whose text reads back" equals "$(pdftotext "$pdf" - | head -2)" "$(printf 'สวัสดี ครับ\nกิ่ง ไม้')"
check "titled with the document's name" equals "$(pdfinfo "$pdf" | sed -n 's/^Title: *//p')" "thai.txt"
finish
