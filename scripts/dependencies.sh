# Installs the Debian packages given as arguments that are not installed yet, through
# apt-get, with sudo when not root. Sourced by run.sh and test.sh. When that cannot be done
# (no root and no sudo, or apt-get fails), says which packages are missing and how to
# install them as root, and returns 1.

install_missing() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local as_root=()
    local reason=
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null; then
            as_root=(sudo)
        else
            reason="not root, and no sudo"
        fi
    fi
    if [ -z "$reason" ]; then
        echo "Installing: ${missing[*]}"
        # env rather than a plain assignment: sudo does not pass the caller's environment on.
        if "${as_root[@]}" apt-get update -qq &&
            "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
                apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; then
            return 0
        fi
        reason="${as_root[*]:+sudo }apt-get failed"
    fi
    cat >&2 <<EOF
Cannot install the missing Debian packages ($reason): ${missing[*]}
Install them as root with
    apt-get update && apt-get install --no-install-recommends ${missing[*]}
and run this script again.
EOF
    return 1
}

# The release decides a few names: Debian 12 has version 2 of the Liberation fonts (metrics of
# Arial and Times New Roman) as fonts-liberation2, Debian 13 as fonts-liberation, where
# fonts-liberation2 is only a transitional package. The system says which release it is in
# /etc/os-release, or in /usr/lib/os-release where the first is missing.
os_release=/etc/os-release
[ -e "$os_release" ] || os_release=/usr/lib/os-release
if [ ! -r "$os_release" ] || ! debian_release=$(. "$os_release" && echo "${VERSION_CODENAME:-}"); then
    echo "Cannot tell which Debian release this is: neither /etc/os-release nor" \
        "/usr/lib/os-release can be read." >&2
    return 1
fi
case $debian_release in
bookworm) liberation_fonts=fonts-liberation2 ;;
*) liberation_fonts=fonts-liberation ;;
esac

# What building and running the calculator needs; libxcb1-dev for the task-bar hint on X11.
RUNTIME_PACKAGES=(cmake g++ make qt6-base-dev libxcb1-dev "$liberation_fonts" fonts-comic-neue
                  fonts-dejavu-core)

# What the tests need beyond that: the Windows resource compiler, the desktop-entry and
# AppStream validators; a virtual X server (xvfb-run needs xauth) with xdotool and
# ImageMagick for the real-window test, with two window managers, xprop to read their
# stacking and wmctrl to shade a window as a pager does; xcalc and its fonts as the start-up
# benchmark's reference and the X headers of its first-paint probe; clang and its sanitizer
# runtime for the fuzz target.
TEST_PACKAGES=(binutils-mingw-w64-x86-64 desktop-file-utils appstream
               xvfb xauth xdotool imagemagick metacity openbox x11-utils wmctrl
               x11-apps xfonts-base libx11-dev libxdamage-dev
               clang libclang-rt-dev)
