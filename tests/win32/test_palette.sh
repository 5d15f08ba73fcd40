#!/usr/bin/env bash
# The mouse palette's Windows windows under the real pointer and keys from the X server,
# through Wine: F4 shows the bar, pointing at a cell opens its popup, clicks type a Thai word,
# keys in the popup go to the document, and F4 there closes both and gives the keyboard back.
#   test_palette.sh WINE paletteprobe.exe
source "$(dirname "$0")/wine.sh" "$@"
source "$(dirname "$0")/probewindow.sh"
PROGRAM=paletteprobe.exe
source "$(dirname "$0")/palette.sh"
unmanaged
start_probe
printed() { equals "$(since .)" "$1"; }

xdotool key F4
check "F4 shows the bar" wait_for 10 bar_shown
# Where the main window says: the probe's place for it.
bar_placed() { geometry "$BAR" && equals "$X,$Y" "10,90"; }
check "the bar opens where the main window places it" wait_for 10 bar_placed
bar_origin

check "pointing at # opens its popup under the cell" point 0
check "the popup of # holds the ten digits" equals "$PW" 242
mark
pick_sawasdee || true
check "clicks in the popup type the word" eventually printed "press ca press c7 press d1 press ca press b4 press d5 "

# The keyboard is the popup's since it opened, and its keys are the document's.
mark
xdotool key End
check "a key in the popup goes to the document" eventually printed "doc 35 "
mark
xdotool key F4
check "F4 in the popup closes the bar and the popup" wait_for 10 eval '! bar_shown && ! popup'
check "the main window takes the keyboard back" eventually printed "back 0 "
stop_probe
finish
