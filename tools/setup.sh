# Shared by ./run and ./test: install what is missing, then configure and build into build/.
# Sourced, not run.

kanokpad_packages=(
    cmake ninja-build g++ pkg-config clang-format
    qt6-base-dev libicu-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev hunspell-th libthai-dev
    fonts-dejavu-core fonts-liberation
    xvfb xdotool x11-utils imagemagick poppler-utils xclip desktop-file-utils dpkg-dev libx11-dev libxtst-dev
    man-db cups printer-driver-cups-pdf lintian
    at-spi2-core python3-pyatspi dbus-x11
    ibus ibus-libthai dbus-daemon openbox
    acl attr
    libxcb-xkb-dev x11-xserver-utils
)

# kanokpad_install [PACKAGE...]: the packages above, and those named (as the fuzzing's clang).
kanokpad_install() {
    local missing=()
    for p in "${kanokpad_packages[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The Windows build's cross compiler, zlib and GoogleTest sources, Wine to run its tests, and
# what those tests read back with: Ghostscript for printed pages, unzip for the zip.
kanokpad_windows_packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine64
    ghostscript unzip)

# kanokpad_windows_build [FOLDER]: cross-compile the core and its tests into FOLDER
# (build-windows/ by default), in a Wine prefix of its own that is removed when the shell
# exits; the dictionary of build/ is the ICU order its tests compare with.
kanokpad_windows_build() {
    local top dir=${1:-build-windows}
    top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    if [ -z "${WINEPREFIX:-}" ]; then
        WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/kanokpad-wine.XXXXXX")
        export WINEPREFIX
        trap kanokpad_wine_cleanup EXIT
    fi
    export WINEDEBUG=${WINEDEBUG:--all}
    # A new prefix would offer to install .NET and HTML support, in a window that waits.
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
    kanokpad_build "$dir" -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64.cmake" -DKANOKPAD_QT=OFF \
        -DKANOKPAD_BENCH=OFF -DKANOKPAD_WERROR=ON -DKANOKPAD_ICU_DIC="$top/build/thai.dic"
}

# Ends the Wine prefix's server, which writes the prefix's registry as it goes, then removes it.
kanokpad_wine_cleanup() {
    /usr/lib/wine/wineserver64 -k 2>/dev/null || true
    /usr/lib/wine/wineserver64 -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
}

# kanokpad_build [FOLDER [CMAKE-OPTION...]]: configure and build into FOLDER, build/ by default.
kanokpad_build() {
    local top dir=${1:-build}
    [ $# -gt 0 ] && shift
    top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    cmake -S "$top" -B "$top/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
        cmake --build "$top/$dir"
}
