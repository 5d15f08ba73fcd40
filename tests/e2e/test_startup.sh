# Start-up: the title, the window, the menu bar and its shortcuts as a user meets them.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_app

check "title at start" equals "$(title)" "noname.txt-KANOKPAD"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
check "initial size" equals "${WIDTH}x${HEIGHT}" "474x296"
shot startup

before=$(visible_windows)
keys ctrl+f
sleep 0.5
check "Ctrl+F opens no menu" equals "$(visible_windows)" "$before"

keys alt+f
sleep 0.5
check "Alt+F opens the File menu" [ "$(visible_windows)" -gt "$before" ]
shot file-menu
keys Escape
sleep 0.3

keys alt+d
sleep 0.5
shot dictionary-menu
keys Escape
finish
