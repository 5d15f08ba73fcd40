#!/usr/bin/env bash
# Gathers real Thai text from what Debian's packages ship: the Thai translations of an office
# suite and a web browser (their packages fetched and unpacked, not installed) and those under
# /usr/share/locale; writes each distinct line that holds Thai, in TIS-620, to OUT. The text
# is built here at benchmark time and never kept in the repository.
# Usage: bench/thai_prose.sh OUT [CACHE_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1
cache=${2:-$(dirname "$out")/thai-packages}
mkdir -p "$cache/unpacked"
(
    cd "$cache"
    for pkg in libreoffice-l10n-th firefox-esr-l10n-th; do
        ls "$pkg"_*.deb >/dev/null 2>&1 || apt-get download "$pkg" >/dev/null
    done
    for deb in ./*.deb; do dpkg-deb -x "$deb" unpacked; done
)
python3 "$here/thai_prose.py" "$out" "$cache/unpacked" /usr/share/locale
