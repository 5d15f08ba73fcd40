# Recent files and the window's place: File > Open Recent lists the documents opened and saved,
# newest first, and opens them; the desktop's recently-used.xbel gets them beside the entries
# of other programs, which stay; the next run starts with the window's last size and place.
source "$(dirname "$0")/lib.sh"
start_xvfb
xbel=$XDG_DATA_HOME/recently-used.xbel
mkdir -p "$XDG_DATA_HOME"
cat >"$xbel" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///photos/cat.png" added="2024-05-01T10:00:00.000000Z" modified="2024-05-01T10:00:00.000000Z" visited="2024-05-01T10:00:00.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="image/png"/>
        <bookmark:applications>
          <bookmark:application name="Image Viewer" exec="&apos;viewer %u&apos;" modified="2024-05-01T10:00:00.000000Z" count="2"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
EOF
printf 'a\r\n' >"$E2E_DIR/a.txt"
printf 'c\r\n' >"$E2E_DIR/c.txt"
start_app "$E2E_DIR/a.txt"
# File, Open Recent, until its submenu shows.
open_recent() {
    local before
    before=$(visible_windows)
    menu_item f r && wait_windows $((before + 2))
}
placed() { # placed WxH+X+Y: the server has the window there
    local WINDOW X Y WIDTH HEIGHT SCREEN
    eval "$(xdotool getwindowgeometry --shell "$WIN")"
    [ "${WIDTH}x${HEIGHT}+$X+$Y" = "$1" ]
}

keys ctrl+shift+s
wait_for 10 has_window "Save file as" && choose "$E2E_DIR/b.txt"
check "saved under a new name" eventually title_is "$E2E_DIR/b.txt-KANOKPAD"
check "opened through the dialog" open_file "$E2E_DIR/c.txt"
check "and shown" eventually title_is "$E2E_DIR/c.txt-KANOKPAD"

# File, Open Recent, the third entry: the first file.
open_recent
shot recent-menu
xdotool key 3
check "Open Recent opens the third newest, the first file" eventually title_is "$E2E_DIR/a.txt-KANOKPAD"

# The desktop's list, read as XML: each file once, with this program, and the photo as it was.
python3 - "$xbel" "$E2E_DIR" >"$E2E_DIR/xbel.txt" <<'EOF'
import sys, xml.dom.minidom as dom
doc = dom.parse(sys.argv[1])
for b in doc.getElementsByTagName("bookmark"):
    apps = sorted(a.getAttribute("name") + ":" + a.getAttribute("count")
                  for a in b.getElementsByTagName("bookmark:application"))
    mime = b.getElementsByTagName("mime:mime-type")[0].getAttribute("type")
    print(b.getAttribute("href").replace("file://" + sys.argv[2], "DIR"), mime, *apps)
EOF
check "the desktop's list has the documents and keeps the photo" equals "$(sort "$E2E_DIR/xbel.txt")" \
    "$(printf '%s\n' 'DIR/a.txt text/plain kanokpad:2' 'DIR/b.txt text/plain kanokpad:1' \
        'DIR/c.txt text/plain kanokpad:1' 'file:///photos/cat.png image/png Image Viewer:2')"
check "the photo's entry is still the other program's" \
    grep -q 'added="2024-05-01T10:00:00.000000Z"' "$xbel"

# The window's place: moved and resized, then the program ends and starts again.
xdotool windowsize "$WIN" 600 400 windowmove "$WIN" 100 50
# The program reads the new place before the key that comes after it.
wait_for 5 placed 600x400+100+50
keys ctrl+q
check "the program ends" app_ended
check "its settings are in its own folder" test -s "$XDG_CONFIG_HOME/kanokpad/kanokpad.conf"
start_app
eval "$(xdotool getwindowgeometry --shell "$WIN")"
check "the next run has the last size" equals "${WIDTH}x${HEIGHT}" "600x400"
check "and the last place" equals "$X,$Y" "100,50"
open_recent
xdotool key 1
check "and the same recent files" eventually title_is "$E2E_DIR/a.txt-KANOKPAD"
finish
