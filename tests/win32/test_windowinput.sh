#!/usr/bin/env bash
# The frame window under real keys from the X server, through Wine: the engine's key codes,
# typed characters as TIS-620, a menu shortcut, Thai from xdotool's typing (as an input method
# commits it) and from the Thai Kedmanee layout, where each key keeps its Latin key's code.
#   test_windowinput.sh WINE windowprobe.exe
source "$(dirname "$0")/wine.sh" "$@"
source "$(dirname "$0")/probewindow.sh"

# probe LAYOUT: the probe started afresh on a keyboard of that layout, which Wine reads as it
# starts.
probe() {
    stop_probe
    setxkbmap -layout "$1"
    start_probe
}
# sent KEYS... EXPECTED: the keys, then the lines the probe printed for them (ups left out).
sent() {
    local expected=${*: -1}
    mark
    xdotool key --delay 50 "${@:1:$#-1}"
    got() { equals "$(since -v '^up')" "$expected"; }
    eventually got
}

probe us
check "F2 and Tab are the engine's codes" sent F2 Tab "down 113 down 9 press 09 "
check "a Latin letter types its byte" sent a "down 65 press 61 "
check "Ctrl+C is the menu's shortcut, never text" sent ctrl+c "down 17 command 1 "
mark
xdotool type --delay 150 'ก่'
typedthai() { equals "$(since press)" "press a1 press e8 "; }
check "Thai typed as characters comes as TIS-620" eventually typedthai

# Thai as the second layout, as desktops set it up: Wine takes the keys' places from the
# first (alone, Wine does not recognise the th layout and gives its keys no places at all).
probe us,th
check "the Kedmanee layout's keys type Thai on the D and E keys" sent Thai_kokai Thai_saraam "down 68 press a1 down 69 press d3 "
finish
