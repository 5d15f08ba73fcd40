#!/usr/bin/env bash
# Takes the README's screenshot: the program under a private X server with a Thai text,
# part of it selected. Usage: tools/screenshot.sh build/kanokpad docs/screenshot.png
set -euo pipefail
program=$(realpath "${1:?path to kanokpad}")
out=$(realpath -m "${2:?output png}")
work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
# Written as UTF-8 here; the program opens it as Thai.
cat >"$work/thai.txt" <<'TEXT'
สวัสดีครับ ยินดีต้อนรับสู่ KANOKPAD
เป็นมนุษย์สุดประเสริฐเลิศคุณค่า
กว่าบรรดาฝูงสัตว์เดรัจฉาน
ผู้ใหญ่บ้านเก็บน้ำไว้ใช้ในหน้าแล้ง
ราคา 350 บาท วันที่ ๑๒ มกราคม ๒๕๖๗
TEXT
n=97
while [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$n"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
(cd "$work" && exec "$program" thai.txt) >/dev/null 2>&1 &
app=$!
for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid "$app" --name KANOKPAD 2>/dev/null | head -1 || true)
    [ -n "$win" ] && break
    sleep 0.1
done
xdotool windowfocus --sync "$win"
sleep 0.3
# The second line's first word selected, the caret after it.
xdotool key --delay 40 Down shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right shift+Right
sleep 0.5
import -window "$win" "$out"
echo "wrote $out"
