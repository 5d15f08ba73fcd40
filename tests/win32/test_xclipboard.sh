#!/usr/bin/env bash
# The Windows clipboard service meets the X clipboard through Wine, both ways: a copy reaches
# X programs as UTF-8 Thai and comes back byte for byte; X text comes in as TIS-620 with CR LF.
#   test_xclipboard.sh WINE clipprobe.exe
source "$(dirname "$0")/wine.sh" "$@"

probe() { "$WINE" "$KANOKPAD" "$@" | tr -d '\r'; }
x_has() { equals "$(timeout 10 xclip -o -selection clipboard | od -An -tx1 | tr -d ' \n')" "$1"; }
probe_has() { equals "$(probe get)" "$1"; }

# กำ ab, a line break, the code page's euro sign, and a byte with no character.
probe set "a1d32061620d0a80db"
check "a copy reaches X as UTF-8 with LF" eventually x_has "e0b881e0b8b32061620ae282acefbfbd"
check "and comes back with every byte" probe_has "a1d32061620d0a80db"

# ไ between Latin letters, LF, and é, which TIS-620 lacks.
printf 'x\xe0\xb9\x84y\nz\xc3\xa9' | xclip -i -selection clipboard
check "X text comes in as TIS-620 with CR LF" eventually probe_has "78e4790d0a7a3f"
finish
