#!/usr/bin/env bash
# Installs a build into a scratch DESTDIR under the prefix /usr and checks what a
# freedesktop system needs to list and start the calculator: the program, its menu entry,
# its AppStream metadata and its icons, and that they name one another correctly.
#
#   check_install.sh BUILD_DIR WORK_DIR [APPSTREAMCLI]
set -euo pipefail

build=${1:?build directory}
work=${2:?work directory}
appstreamcli=${3:-}
if [ -z "$appstreamcli" ] || [[ "$appstreamcli" == *NOTFOUND ]]; then
    appstreamcli=$(command -v appstreamcli) || {
        echo "FAIL: appstreamcli not found: install appstream (./test.sh does)" >&2
        exit 1
    }
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

id=example.korvantis.VrnCalculator
stage=$work/stage
rm -rf "$stage"
DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
root=$stage/usr

entry=$root/share/applications/$id.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
for file in "$entry" "$metainfo"; do
    [ -f "$file" ] || fail "${file#"$stage"} is not installed"
done

# The entry starts the installed program ...
exec_line=$(sed -n 's/^Exec=//p' "$entry")
program=${exec_line%% *}
[ -n "$program" ] && [ -x "$root/bin/$program" ] ||
    fail "Exec=$exec_line does not name an installed program in /usr/bin"

# ... and shows an icon that the hicolor theme holds at each size it is drawn at, each the
# size its folder says. Software centres list no icon below 48 x 48.
icon_name=$(sed -n 's/^Icon=//p' "$entry")
for size in 32 64 128; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
    [ -f "$icon" ] || fail "Icon=$icon_name has no ${icon#"$stage"}"
    # The PNG signature, then the IHDR chunk: its length 13, its name, width and height.
    expected=$(printf '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size")
    [ "$(od -An -tx1 -N24 "$icon" | tr -d ' \n')" = "$expected" ] ||
        fail "${icon#"$stage"} is not a $size x $size PNG"
done

# The metadata is the one the build wrote from its template, points at the entry and
# passes the validator on the installed tree.
! grep -n '@[A-Za-z_]*@' "$metainfo" || fail "the metadata holds the template's placeholders"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"
"$appstreamcli" validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"

echo "installed: bin/$program, $id.desktop, $id.metainfo.xml, $icon_name.png in hicolor 32, 64 and 128"
