# A long run of the real program: random keys, mouse events and menu commands (the dialogs
# they open answered or cancelled; never Exit), checking after every hundred events that the
# program is alive and answers. Then Save writes a file that loads back to the same lines.
#
# ./test runs 1,000 events from a fixed seed; KANOKPAD_LONG=1 runs 20,000 from a new seed each
# time. The seed is printed at the start: KANOKPAD_SEED=n replays a run.
source "$(dirname "$0")/lib.sh"
start_xvfb
d=$E2E_DIR
mkdir "$d/saves"

events=1000 seed=20261222
[ -n "${KANOKPAD_LONG:-}" ] && [ "$KANOKPAD_LONG" != 0 ] && events=20000 seed=$(date +%s)
seed=${KANOKPAD_SEED:-$seed}
RANDOM=$seed
echo "$events events from seed $seed (replay with KANOKPAD_SEED=$seed)"

thai=$'\xA1\xD2\xC3\xB7\xB4\xCA\xCD\xBA \xBB\xD5\xE9 \xB7\xD5\xE8'
printf '%s\r\nsome text on a line\r\n\r\n%s and more\r\nlast\r\n' "$thai" "$thai" >"$d/doc.txt"
start_app "$d/doc.txt"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
wx=$X wy=$Y

pick() { # pick WORD...: one of them
    local words=("$@")
    echo "${words[RANDOM % ${#words[@]}]}"
}

# Keys as a user types them: letters, digits, editing and movement keys with Shift and Ctrl,
# the clipboard's shortcuts, Save, and F2 for the Thai layout. Alt and the shortcuts that open
# dialogs are menu commands, below.
plainkeys=(a b k d f j h g u i o p l s e r t y q w z x c v n m 1 2 3 7 9 0 space comma period
    semicolon bracketleft apostrophe minus equal slash Return BackSpace Delete Tab Escape
    Left Right Up Down Home End Prior Next F2)
ctrlkeys=(Left Right Up Down Home End Return Delete BackSpace n y x c v s Prior)

random_key() {
    case $((RANDOM % 10)) in
    0 | 1) echo "shift+$(pick Left Right Up Down Home End Prior Next Return a b k)" ;;
    2) echo "ctrl+$(pick "${ctrlkeys[@]}")" ;;
    3) echo "ctrl+shift+$(pick Left Right Home End)" ;;
    *) pick "${plainkeys[@]}" ;;
    esac
}

# One event as xdotool's words: mostly keys, or the mouse anywhere on the text and its scroll
# bars: clicks of the three buttons, the wheel, and left and right drags that may end beyond
# the window. Presses stay below the menu bar, where a click would open a menu and the keys
# after it would choose its items, Exit among them.
random_event() {
    # Screen coordinates: the window is at (wx, wy), well away from the screen's edges.
    local at="mousemove $((wx + RANDOM % 480)) $((wy + 24 + RANDOM % 280))"
    local beyond="mousemove $((wx + RANDOM % 560 - 40)) $((wy + RANDOM % 400 - 40))"
    case $((RANDOM % 20)) in
    0 | 1) echo "$at click $(pick 1 1 1 2 3)" ;;
    2) echo "$at mousedown 1 $beyond mouseup 1" ;;
    3) echo "$at mousedown 3 $beyond mouseup 3" ;;
    4) echo "$at click $(pick 4 5)" ;;
    *) echo "key --delay 2 $(random_key)" ;;
    esac
}

# Closes whatever dialog, box or menu is still open: Esc answers No and cancels, as often as
# it takes until only the main window is left; one more leaves the menu bar, which keeps the
# keyboard after its menu closed.
settle() {
    for _ in $(seq 40); do
        if windows_are 1; then
            keys Escape
            return 0
        fi
        local other
        # The other window may close between the two looks: then there is none to close.
        other=$(xdotool search --onlyvisible --pid "$APP_PID" | grep -vx "$WIN" | tail -1 || true)
        xdotool windowfocus --sync "$other" 2>/dev/null || true
        # The About box has no cancel button: Esc leaves it open, Enter presses OK.
        if [ "$(xdotool getwindowname "$other" 2>/dev/null)" = "About KANOKPAD" ]; then
            xdotool key Return
        else
            xdotool key Escape
        fi
        caught_up || true # busy a while yet: the next look tells
    done
    list_windows
    return 1
}

# menu ALT-LETTER [ITEM-LETTER]: a menu bar entry, and an item of its menu once it shows.
menu() {
    if [ $# -gt 1 ]; then
        open_menu "$1" || true
        xdotool key "$2"
    else
        keys "alt+$1"
    fi
}

saves=0
# save_dialog NAME EXTENSION: half the time, the save dialog of that name, once it shows, is
# answered with a new file in saves/; otherwise it is left to be cancelled.
save_dialog() {
    if [ $((RANDOM % 2)) -eq 0 ] && wait_for 5 has_window "$1"; then
        saves=$((saves + 1))
        choose "$d/saves/s$saves.$2"
    fi
}

# A menu command, with its dialog cancelled, or answered with a file in saves/.
random_command() {
    case $((RANDOM % 16)) in
    0) keys ctrl+o ;;
    1) menu f n ;;
    2) menu f a
        save_dialog "Save file as" txt ;;
    3) menu f p ;;
    4) menu s ;;
    5) menu o "$(pick f c s l)" ;;
    6) menu k ;;
    7) menu e "$(pick t c p a)" ;;
    8) menu d i ;;
    9) menu d d ;;
    10) menu d o ;;
    11) menu d s
        save_dialog "Save dictionary as" dic ;;
    12) menu w ;;
    13) menu a ;;
    14) keys ctrl+s ;;
    *) menu e ;;
    esac
    caught_up || true
    settle
}

alive=0 batches=0
sent=0
while [ "$sent" -lt "$events" ]; do
    words=()
    for _ in $(seq 100); do
        # shellcheck disable=SC2207 # an event is several words
        words+=($(random_event))
    done
    xdotool windowfocus --sync "$WIN" 2>/dev/null || true
    xdotool "${words[@]}"
    sent=$((sent + 100))
    random_command || { echo "a dialog would not close after $sent events"; break; }
    sent=$((sent + 1))
    batches=$((batches + 1))
    if app_running && answers; then
        alive=$((alive + 1))
    else
        echo "after $sent events the program $(app_running && echo 'did not answer' || echo 'had ended')"
        break
    fi
done
check "$sent random events: the program stayed alive and answered after each hundred" \
    equals "$alive" "$batches"
shot longrun-end

# ---- then Save, and the file loads back to the same lines ----
keys Escape
save_as "$d/final.txt"
check "Save As writes the document" wait_for 30 test -s "$d/final.txt"
settle
check "the file holds lines ended by CR LF and nothing else" \
    perl -e 'local $/; $t = <>; exit 1 if $t =~ /\0/ || $t =~ /\r(?!\n)/ || $t =~ /(?<!\r)\n/ ||
        $t !~ /\r\n\z/' "$d/final.txt"
open_file "$d/final.txt"
settle
save_as "$d/again.txt"
check "loaded and saved again, it has the same bytes" wait_for 30 cmp -s "$d/final.txt" "$d/again.txt"
echo "the document ended with $(wc -l <"$d/final.txt") lines, $(stat -c %s "$d/final.txt") bytes"
finish
