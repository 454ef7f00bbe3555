#!/usr/bin/env bash
# At a scale factor that makes the stated places run off a small screen, every window of the
# program still lies wholly on the screen. Run under xvfb-run with no window manager:
# check_scaled_screen.sh CALCULATOR SCALE
source "$(dirname "$0")/common.sh"
export QT_SCALE_FACTOR=$2

root=$(xwininfo -root)
screen_width=$(awk '/^ *Width:/ {print $NF}' <<<"$root")
screen_height=$(awk '/^ *Height:/ {print $NF}' <<<"$root")

# Fails unless the window $2 (named $1) lies inside the screen.
check_on_screen() {
    window_geometry "$2"
    if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] ||
        [ $((X + WIDTH)) -gt "$screen_width" ] || [ $((Y + HEIGHT)) -gt "$screen_height" ]; then
        fail "at scale $QT_SCALE_FACTOR the $1 window spans $X,$Y to $((X + WIDTH)),$((Y + HEIGHT))," \
            "off the ${screen_width}x$screen_height screen"
    fi
}

start_calculator
[ "$WIDTH" -gt 409 ] || fail "QT_SCALE_FACTOR=$QT_SCALE_FACTOR left the window $WIDTH pixels wide"
check_on_screen Calculator "$window"

focus "$window"
key alt+h o
web=$(wait_for_window 'On The Web!') || fail "Alt+H, O opened no window titled On The Web!"
check_on_screen 'On The Web!' "$web"

focus "$window"
key alt+h a
about=$(wait_for_window About) || fail "Alt+H, A opened no window titled About"
check_on_screen About "$about"

echo "1 passed, 0 failed"
