# The Print command through the real print dialog: it opens from the File menu, offers its
# print-to-PDF target, prints there on OK and nothing on Cancel. The PDF is the program's own:
# its text reads back, and it is titled with the document's name.
source "$(dirname "$0")/lib.sh"
export HOME=$E2E_DIR # the dialog proposes ~/print.pdf
start_xvfb
start_app

# The dialog is shown before the command waits in it, so it is there once the program has
# caught up with the key.
open_print_dialog() { menu_item f p && caught_up && wait_for 10 windows_are 2 && focus_dialog; }
pdf=$E2E_DIR/print.pdf

check "File > Print opens the dialog" open_print_dialog
xdotool key Escape
check "the dialog is gone" wait_windows 1
caught_up
check "Cancel prints nothing" [ ! -e "$pdf" ]

check "the dialog opens again" open_print_dialog
xdotool key alt+o # its options: All and Selection, the page range switched off
caught_up
shot print-dialog
xdotool key Return
printed() { [ -s "$pdf" ] && windows_are 1; }
check "OK prints to the PDF file" wait_for 10 printed
check "one page for the empty document" equals "$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')" 1
check "the title is back" equals "$(title)" "noname.txt-KANOKPAD"

doc="$E2E_DIR/thai.txt"
printf '\xCA\xC7\xD1\xCA\xB4\xD5 \xA4\xC3\xD1\xBA\r\n\xA1\xD4\xE8\xA7 \xE4\xC1\xE9\r\n' >"$doc"
stop_app # the print left the document modified, as printing does
start_app "$doc"
rm -f "$pdf"
keys ctrl+p
wait_for 10 windows_are 2 && focus_dialog && xdotool key Return
check "and prints to the PDF file" wait_for 20 test -s "$pdf"
wait_for 10 windows_are 1
check "in the program's own glyphs" equals "$(pdffonts "$pdf" | awk 'NR > 2 {print $2, $3}' | sort -u)" "Type 3"
check "whose text reads back" equals "$(pdftotext "$pdf" - | head -2)" "$(printf 'สวัสดี ครับ\nกิ่ง ไม้')"
check "titled with the document's name" equals "$(pdfinfo "$pdf" | sed -n 's/^Title: *//p')" "thai.txt"
finish
