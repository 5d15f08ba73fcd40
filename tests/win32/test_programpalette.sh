#!/usr/bin/env bash
# The mouse palette of the real kanokpad.exe under Wine, driven from the X side: F4 shows the
# bar under the main window, a Thai word clicked in the popup is typed into the document and
# saved as its bytes, and F4 in the popup closes the palette and gives the keyboard back.
#   test_programpalette.sh WINE kanokpad.exe
source "$(dirname "$0")/program.sh" "$@"
PROGRAM=kanokpad.exe
source "$(dirname "$0")/palette.sh"
unmanaged

doc=$E2E_DIR/word.txt
: >"$doc"
cd "$E2E_DIR"
start_app "$(winepath "$doc")"

keys F4
check "F4 shows the bar" wait_for 10 bar_shown
bar_origin
geometry "$WIN"
check "the bar is at the main window's left edge" equals "$BARX" "$X"
check "pointing at # opens its popup under the cell" point 0
pick_sawasdee || true
keys ctrl+s
check "the clicked characters are typed at the caret" \
    eventually expect_bytes "$doc" '\xCA\xC7\xD1\xCA\xB4\xD5\r\n'

# F4 in the popup closes the bar and the popup, and the keyboard goes back to the main window.
point 7
xdotool key F4
check "F4 in the popup closes the bar and the popup" wait_for 10 eval '! bar_shown && ! popup'
xdotool key End x ctrl+s
check "keys after closing the bar go to the main window" \
    eventually expect_bytes "$doc" '\xCA\xC7\xD1\xCA\xB4\xD5x\r\n'
finish
