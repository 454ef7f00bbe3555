#!/usr/bin/env bash
# The toolkit's own command-line options change nothing: the window keeps its place and size,
# it is not mirrored, and no style sheet paints it. Run under xvfb-run with no window manager:
# check_command_line.sh CALCULATOR
source "$(dirname "$0")/common.sh"

# The client area goes at 1725, 1695 twips (115, 113 pixels) and is 409 by 289 pixels; the
# menu bar lies above it, inside the window.
check_stated_place() {
    [ "$X,$((Y + menu_height))" = "115,113" ] ||
        fail "$1: the client area is at $X,$((Y + menu_height)), not 115,113"
    [ "$WIDTH" -eq 409 ] || fail "$1: the window is $WIDTH pixels wide, not 409"
}

start_calculator
check_stated_place "a plain start"
plain_height=$HEIGHT
stop_calculator

echo 'QPushButton { background: red; }' >"$work/red.qss"
start_calculator -qwindowgeometry 200x100+600+500 -reverse -stylesheet "$work/red.qss"
menu_height=$((plain_height - 289))
check_stated_place "-qwindowgeometry 200x100+600+500"
[ "$HEIGHT" -eq "$plain_height" ] ||
    fail "-qwindowgeometry 200x100+600+500: the window is $HEIGHT pixels high, not $plain_height"
wait_for_first_paint

# Right to left would align the readout's "0." to the left and put File at the right end.
read -r count left _ <<<"$(dark_pixels 8 $((16 + menu_height)) 200 34)"
[ "$count" -gt 0 ] || fail "-reverse: the readout shows no text"
[ "$left" -ge 100 ] || fail "-reverse: the readout's text reaches column $left of 200, not right-aligned"
read -r count _ <<<"$(dark_pixels 0 0 60 "$menu_height")"
[ "$count" -gt 0 ] || fail "-reverse: no text in the menu bar's left 60 pixels, where File belongs"

# A blank spot of the "=" key.
IFS=, read -r r g b <<<"$(pixel 142 190)"
[ "$r" -lt $((g + 60)) ] || [ "$r" -lt $((b + 60)) ] ||
    fail "-stylesheet: the = key is red ($r,$g,$b)"

echo "1 passed, 0 failed"
