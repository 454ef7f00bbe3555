#!/usr/bin/env bash
# Fails when one of the given programs loads Qt Gui or Qt Widgets: the tests of the keypad
# logic and the number services prove so that the logic reaches no widget.
#   check_links_no_gui.sh PROGRAM...
set -euo pipefail
for program in "$@"; do
    libraries=$(ldd "$program")
    grep -q libQt6Core <<<"$libraries" || { echo "$program: ldd lists no Qt Core" >&2; exit 1; }
    if grep -E 'libQt6(Gui|Widgets)' <<<"$libraries"; then
        echo "$program loads a GUI library" >&2
        exit 1
    fi
done
echo "${#@} programs load neither Qt Gui nor Qt Widgets"
