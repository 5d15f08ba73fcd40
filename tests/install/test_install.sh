# The installation: `cmake --install` into a temporary root, and the Debian package unpacked
# into another; both must hold the program, which runs from there, its desktop entry, its
# icons and the dictionary, and the package must name the libraries and fonts it needs. With
# lintian, the package passes Debian's checks and says one version everywhere.
#   test_install.sh BUILD_DIR SOURCE_DIR files|icons|lintian
# With icons, a tree that holds no icon drawing yet skips (exit 77); so does lintian where it
# is not installed.
set -euo pipefail
BUILD=${1:?build dir} SOURCE=${2:?source dir} PART=${3:?files or icons}
WORK=$(mktemp -d /tmp/kanokpad-install.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
failures=0
checks=0

check() { # check DESCRIPTION COMMAND...
    local what=$1
    shift
    checks=$((checks + 1))
    if "$@"; then
        echo "ok: $what"
    else
        echo "FAIL: $what"
        failures=$((failures + 1))
    fi
}

equals() { [ "$1" = "$2" ] || { echo "  expected [$2], got [$1]"; return 1; }; }
# has_line FILE LINE: the file holds exactly that line.
has_line() { grep -qxF -- "$2" "$1" || { echo "  no line [$2] in $1"; return 1; }; }
is_size() { # is_size PNG WxH
    local got
    got=$(identify -format '%wx%h' "$1" 2>/dev/null) || { echo "  $1 is no image"; return 1; }
    [ "$got" = "$2" ] || { echo "  $1 is $got, not $2"; return 1; }
}

# The files that both kinds of installation must have put under ROOT/usr.
check_files() { # check_files ROOT WHAT
    local usr=$1/usr what=$2
    check "$what: the program" [ -x "$usr/bin/kanokpad" ]
    local entry=$usr/share/applications/kanokpad.desktop
    check "$what: the desktop entry" [ -f "$entry" ]
    for line in '[Desktop Entry]' 'Type=Application' 'Name=KANOKPAD' 'Exec=kanokpad %F' \
        'Icon=kanokpad' 'MimeType=text/plain;' 'Categories=Utility;TextEditor;' 'Terminal=false'; do
        check "$what: the desktop entry says $line" has_line "$entry" "$line"
    done
    check "$what: the desktop entry has an English and a Thai comment" \
        bash -c "grep -q '^Comment=.' '$entry' && grep -q '^Comment\[th\]=.' '$entry'"
    if command -v desktop-file-validate >/dev/null; then
        check "$what: the desktop entry is valid" desktop-file-validate "$entry"
    fi
    check "$what: the manual page" bash -c "zcat '$usr/share/man/man1/kanokpad.1.gz' | grep -q '^\.TH KANOKPAD 1'"
    if [ -f "$BUILD/thai.dic" ]; then
        check "$what: the Thai dictionary" cmp -s "$BUILD/thai.dic" "$usr/share/kanokpad/thai.dic"
    fi
    # Run from where it was put, with nothing of the build tree: print a Thai line to PDF.
    printf '\xCA\xC7\xD1\xCA\xB4\xD5\r\n' >"$WORK/thai.txt"
    check "$what: the installed program runs" \
        env -u DISPLAY -u QT_QPA_PLATFORM "$usr/bin/kanokpad" --print "$WORK/thai.txt" --pdf "$WORK/$what.pdf"
    check "$what: and prints a page" [ -s "$WORK/$what.pdf" ]
}

check_icons() { # check_icons ROOT WHAT
    local icons=$1/usr/share/icons/hicolor what=$2
    for size in 16 24 32 48 128; do
        check "$what: the ${size}px icon" is_size "$icons/${size}x${size}/apps/kanokpad.png" "${size}x${size}"
    done
    check "$what: the scalable icon" grep -q '<svg' "$icons/scalable/apps/kanokpad.svg"
}

if [ "$PART" = lintian ] && ! command -v lintian >/dev/null; then
    echo "lintian is not installed"
    exit 77
fi
if [ "$PART" = icons ] && ! ls "$SOURCE"/app/icon*.png "$SOURCE"/app/icon.svg >/dev/null 2>&1; then
    echo "no icon drawing in app/ yet (app/icon32.png, icon48.png, icon128.png, icon.svg)"
    exit 77
fi

# ---- cmake --install into a temporary root ----
DESTDIR="$WORK/root" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log"
# ---- the Debian package, unpacked into another ----
(cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log") ||
    { cat "$WORK/cpack.log"; exit 1; }
deb=$(ls "$WORK"/package/kanokpad_*.deb)
dpkg-deb -x "$deb" "$WORK/deb"

if [ "$PART" = icons ]; then
    check_icons "$WORK/root" install
    check_icons "$WORK/deb" package
elif [ "$PART" = lintian ]; then
    # Errors and warnings fail; the informational tags are left to judgement.
    lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1 && status=0 || status=$?
    grep -v 'running with root privileges' "$WORK/lintian.log" || true
    check "lintian finds no error and no warning" [ "$status" -eq 0 ]
    usr=$WORK/deb/usr
    version=$(dpkg-deb -f "$deb" Version)
    check "the package is version 1.3" equals "$version" 1.3
    check "so says the program" equals "$("$usr/bin/kanokpad" --version)" "kanokpad $version"
    check "and its manual page" bash -c "zcat '$usr/share/man/man1/kanokpad.1.gz' | grep -q '\"kanokpad $version\"'"
    check "and the changelog" bash -c "zcat '$usr/share/doc/kanokpad/changelog.gz' | head -1 | grep -q '^kanokpad ($version) '"
    for licence in Expat public-domain LGPL-2.1; do
        check "the copyright file gives the licence $licence" \
            grep -qx "License: $licence" "$usr/share/doc/kanokpad/copyright"
    done
else
    check_files "$WORK/root" install
    check_files "$WORK/deb" package
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    # The names alone, without their versions.
    names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
    for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 \
        fonts-dejavu-core fonts-liberation; do
        check "the package depends on $p" grep -qxF "$p" <<<"$names"
    done
    check "the package is named kanokpad" [ "$(dpkg-deb -f "$deb" Package)" = kanokpad ]
    check "the package holds nothing from the build tree" \
        bash -c "! dpkg-deb -c '$deb' | grep -q -e '$BUILD' -e '_CPack_Packages'"
fi
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
