#!/usr/bin/env bash
# Drives the calculator in a real window on an X server, with the mouse and the keyboard,
# and reads the screen back. Run under xvfb-run: check_real_window.sh CALCULATOR [SHOT.png]
# With a second argument it also saves a picture of the window there.
set -euo pipefail
calculator=$1
screenshot=${2:-}
title='The "Korvantis" Page! - Calculator'
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits up to ten seconds for a visible window whose title is exactly $1; prints its id.
wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && echo "$id" && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to five seconds for the process to end.
wait_for_exit() {
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

start_calculator() {
    "$calculator" 2>"$work/stderr" &
    pid=$!
    window=$(wait_for_window "$title") || fail "the calculator window did not appear"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    menu_height=$((HEIGHT - 289)) # the client area lies below the menu bar
    sleep 0.3                     # let the first paint land
}

# The colour of the pixel at x, y of the client area, as "r,g,b".
pixel() {
    import -window "$window" -crop "1x1+$1+$(($2 + menu_height))" -depth 8 txt:- |
        sed -n 's/.*srgb(\([0-9]*,[0-9]*,[0-9]*\)).*/\1/p'
}

# The readout's rectangle (8, 16, 200 x 34 in the client area) as a checksum of its pixels.
readout_pixels() {
    import -window "$window" -crop "200x34+8+$((16 + menu_height))" -depth 8 rgb:- | md5sum
}

# Clicks the key whose layout rectangle in twips is left, top, width, height.
click_key() {
    xdotool mousemove --window "$window" $((($1 + $3 / 2) / 15)) \
        $((($2 + $4 / 2) / 15 + menu_height)) click 1
    sleep 0.2
}

key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}

# 1. The window, its client area and the readout's colour.
start_calculator
[ "$WIDTH" -eq 409 ] || fail "client area is $WIDTH pixels wide, not 409"
[ "$menu_height" -gt 10 ] || fail "no menu bar above the 289-pixel client area (height $HEIGHT)"
[ "$(pixel 20 33)" = "0,192,192" ] || fail "the readout's back colour is $(pixel 20 33)"
[ -n "$screenshot" ] && import -window "$window" "$screenshot"

# 2. Mouse and keyboard reach the keys. Space presses the focused "0" key, so "0 5" must
# show something else than "5" alone after "C".
initial=$(readout_pixels)
key space
click_key 720 1560 480 480 # 5
after_zero_five=$(readout_pixels)
click_key 2040 960 480 480 # C
[ "$(readout_pixels)" = "$initial" ] || fail "C did not bring back the start readout"
click_key 720 1560 480 480 # 5
[ "$(readout_pixels)" != "$after_zero_five" ] || fail "Space on the focused 0 key entered nothing"

click_key 2040 960 480 480  # C
click_key 120 2160 480 480  # 1
one=$(readout_pixels)
[ "$one" != "$initial" ] || fail "a click on 1 left the readout as it was"
click_key 2040 1560 480 480 # +
click_key 720 2160 480 480  # 2
two=$(readout_pixels)
[ "$two" != "$one" ] || fail "a click on 2 left the readout as it was"
click_key 2040 2760 480 480 # =
[ "$(readout_pixels)" != "$two" ] || fail "= left the readout as it was"

# 3. The Help menu opens both windows; File → Exit leaves the program running while the
# About window is open, and a character key on that window then ends it.
key alt+h a
about=$(wait_for_window About) || fail "Alt+H, A opened no window titled About"
xdotool windowfocus --sync "$window"
key alt+h o
wait_for_window 'On The Web!' >/dev/null || fail "Alt+H, O opened no window titled On The Web!"
xdotool search --name '^On The Web!$' | while read -r id; do xdotool windowfocus --sync "$id"; done
key alt+o
xdotool windowfocus --sync "$window"
key alt+f e
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "File, Exit ended the program while the About window was open"
xdotool windowfocus --sync "$about"
key x
wait_for_exit "$pid" || fail "closing the About window by a key did not end the program"
wait "$pid" || fail "the program ended with an error: $(cat "$work/stderr")"

# 4. With no information window open, File → Exit ends the program at once.
start_calculator
key alt+f e
wait_for_exit "$pid" || fail "File, Exit did not end the program"
wait "$pid" || fail "the program ended with an error: $(cat "$work/stderr")"
pid=

echo "1 passed, 0 failed"
