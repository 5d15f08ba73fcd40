#!/usr/bin/env bash
# The Windows zip: one folder with the dictionary that the Windows build sorted, the program's
# licence and those of everything linked into it, as text Windows reads; no test programs; and
# programs built as it is built import nothing but Windows' own libraries.
#   test_zip.sh ZIP THAI.DIC PROGRAM.exe
set -uo pipefail
zip=${1:?usage: $0 ZIP THAI.DIC PROGRAM.exe}
dic=${2:?}
program=${3:?}
dir=$(mktemp -d /tmp/kanokpad-zip.XXXXXX)
trap 'rm -rf "$dir"' EXIT
failures=0
check() { # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
has() { grep -q "$2" "$top/$1" || { echo "  $1 lacks [$2]"; return 1; }; }

unzip -q "$zip" -d "$dir" || { echo "FAIL: cannot unzip $zip"; exit 1; }
folders=$(ls "$dir")
top=$dir/$folders
check "everything is in one folder named after the version" [ "$folders" = kanokpad-1.3-windows-x64 ]
check "the program is there" [ -f "$top/kanokpad.exe" ]
check "the dictionary is the Windows build's" cmp -s "$top/thai.dic" "$dic"
check "the program's licence" has LICENSE.txt "MIT License"
check "the word list's licence" has licences/LGPL-2.1.txt "GNU LESSER GENERAL PUBLIC LICENSE"
check "the compiler runtime's licence and its exception" has licences/gcc-runtime.txt "GCC RUNTIME LIBRARY EXCEPTION"
check "with the GPL it refers to" has licences/GPL-3.txt "GNU GENERAL PUBLIC LICENSE"
check "the mingw-w64 runtime's licence" has licences/mingw-w64.txt "winpthreads"
check "zlib's licence" has licences/zlib.txt "Jean-loup Gailly"
check "who made what, and under which licence" has copyright.txt "License: LGPL-2.1"
crlf() { [ "$(grep -c $'\r$' "$top/$1")" -eq "$(wc -l <"$top/$1")" ] || { echo "  $1 has bare LF"; return 1; }; }
check "the texts have Windows line breaks" crlf LICENSE.txt
check "no test program is shipped" [ -z "$(find "$top" -iname '*test*.exe')" ]

# Windows' own libraries, which every Windows 10 has.
system='^((kernel32|user32|gdi32|comdlg32|comctl32|shell32|advapi32|ole32|version|msvcrt|normaliz|imm32|ws2_32|bcrypt|api-ms-win-[a-z0-9-]+)\.dll|winspool\.drv)$'
imports() { # the DLLs a program imports, those that are not Windows' own
    x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ { print tolower($3) }' | grep -Ev "$system"
}
static() { local extra; extra=$(imports "$1"); [ -z "$extra" ] || { echo "  $1 imports $extra"; return 1; }; }
check "a program linked as shipped needs no DLL beside it" static "$program"
for exe in "$top"/*.exe; do
    [ -e "$exe" ] && check "$(basename "$exe") needs no DLL beside it" static "$exe"
done
[ "$failures" -eq 0 ]
