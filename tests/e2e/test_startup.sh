# Start-up: the title, the window, the menu bar and its shortcuts as a user meets them.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_app

check "title at start" equals "$(title)" "noname.txt-KANOKPAD"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
check "initial size" equals "${WIDTH}x${HEIGHT}" "474x296"
shot startup

before=$(visible_windows)
# The program takes keys in order: once the menu of Alt+F shows, Ctrl+F has been handled.
keys ctrl+f alt+f
check "Ctrl+F opens no menu, and Alt+F opens the File menu" \
    wait_for 10 windows_are $((before + 1))
shot file-menu
keys Escape
check "Esc closes the menu" wait_for 10 windows_are "$before"

keys alt+d
check "Alt+D opens the Dictionary menu" wait_for 10 windows_are $((before + 1))
shot dictionary-menu
keys Escape
finish
