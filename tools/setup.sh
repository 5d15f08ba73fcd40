# Shared by ./run and ./test: install what is missing, then configure and build into build/.
# Sourced, not run.

kanokpad_packages=(
    cmake ninja-build g++ pkg-config clang-format
    qt6-base-dev libicu-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev hunspell-th libthai-dev
    fonts-dejavu-core fonts-liberation
    xvfb xdotool x11-utils imagemagick poppler-utils xclip desktop-file-utils dpkg-dev libxtst-dev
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

# kanokpad_build [FOLDER [CMAKE-OPTION...]]: configure and build into FOLDER, build/ by default.
kanokpad_build() {
    local top dir=${1:-build}
    [ $# -gt 0 ] && shift
    top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    cmake -S "$top" -B "$top/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
        cmake --build "$top/$dir"
}
