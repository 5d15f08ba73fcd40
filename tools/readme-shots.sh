#!/usr/bin/env bash
# Takes the README's pictures of the real program under Xvfb: a Thai text from a UTF-8 file
# with a word selected, and a short Thai text with stacked marks at Small and at Large.
# Usage: tools/readme-shots.sh [build/kanokpad]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export KANOKPAD_SHOTS=$(mktemp -d)
source "$top/tests/e2e/lib.sh" "${1:-$top/build/kanokpad}"
start_xvfb
# "Thai is a beautiful language" and "welcome", with upper vowels, tones and lower vowels.
printf '\xC0\xD2\xC9\xD2\xE4\xB7\xC2\xE0\xBB\xE7\xB9\xC0\xD2\xC9\xD2\xB7\xD5\xE8\xCA\xC7\xC2\xA7\xD2\xC1\r\n' >"$E2E_DIR/thai.txt"
printf '\xC2\xD4\xB9\xB4\xD5\xB5\xE9\xCD\xB9\xC3\xD1\xBA \xBC\xD9\xE9\xE3\xCB\xAD\xE8 \xA1\xD8\xE9\xA7\r\n' >>"$E2E_DIR/thai.txt"
printf 'KANOKPAD \xF1\xF2\xF3\r\n' >>"$E2E_DIR/thai.txt"
start_app "$E2E_DIR/thai.txt"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
crop="${WIDTH}x${HEIGHT}+${X}+${Y}"
sleep 0.5
import -window root -crop "$crop" "$top/docs/thai-small.png"
keys alt+o l
sleep 0.8
import -window root -crop "$crop" "$top/docs/thai-large.png"
stop_app

# Written as UTF-8 here; the program opens it as Thai.
cat >"$E2E_DIR/prose.txt" <<'TEXT'
สวัสดีครับ ยินดีต้อนรับสู่ KANOKPAD
เป็นมนุษย์สุดประเสริฐเลิศคุณค่า
กว่าบรรดาฝูงสัตว์เดรัจฉาน
ผู้ใหญ่บ้านเก็บน้ำไว้ใช้ในหน้าแล้ง
ราคา 350 บาท วันที่ ๑๒ มกราคม ๒๕๖๗
TEXT
start_app "$E2E_DIR/prose.txt"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
# The second line's first word selected.
keys Down shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right
sleep 0.5
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$top/docs/screenshot.png"
echo "wrote docs/screenshot.png, docs/thai-small.png and docs/thai-large.png"
