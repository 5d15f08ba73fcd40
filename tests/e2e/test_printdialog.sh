# The Print command through the real print dialog: it opens from the File menu, offers its
# print-to-PDF target, prints there on OK and nothing on Cancel.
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
finish
