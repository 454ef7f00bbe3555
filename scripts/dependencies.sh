# Installs the Debian packages given as arguments that are not installed yet, through
# apt-get, with sudo when not root. Sourced by run.sh and test.sh.

install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

# What building and running the calculator needs; libxcb1-dev for the task-bar hint on X11.
RUNTIME_PACKAGES=(cmake g++ make qt6-base-dev libxcb1-dev fonts-liberation2 fonts-comic-neue
                  fonts-dejavu-core)

# What the tests need beyond that: the Windows resource compiler, the desktop-entry and
# AppStream validators; a virtual X server (xvfb-run needs xauth) with xdotool and
# ImageMagick for the real-window test, with two window managers and xprop to read their
# stacking; xcalc and its fonts as the start-up benchmark's reference and the X headers of
# its first-paint probe; clang and its sanitizer runtime for the fuzz target.
TEST_PACKAGES=(binutils-mingw-w64-x86-64 desktop-file-utils appstream
               xvfb xauth xdotool imagemagick metacity openbox x11-utils
               x11-apps xfonts-base libx11-dev libxdamage-dev
               clang libclang-rt-dev)
