#!/usr/bin/env bash
# Drives the calculator in a real window on an X server, with the mouse and the keyboard,
# and reads the screen back. Run under xvfb-run: check_real_window.sh CALCULATOR [SHOT.png]
# With a second argument it also saves a picture of the window there.
source "$(dirname "$0")/common.sh"
screenshot=${2:-}

# 1. The window, its client area and the readout's colour.
start_calculator
[ "$WIDTH" -eq 409 ] || fail "client area is $WIDTH pixels wide, not 409"
[ "$menu_height" -gt 10 ] || fail "no menu bar above the 289-pixel client area (height $HEIGHT)"
wait_for_first_paint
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

# 3. The Help menu opens both windows; Delete leaves the About window open; File → Exit leaves
# the program running while the About window is open, and a character key on that window then
# ends it.
key alt+h a
about=$(wait_for_window About) || fail "Alt+H, A opened no window titled About"
# Delete is no character (X11 still gives it one, U+007F), so it leaves About open. A click
# on the calculator's 7, handled after the Delete, shows when the program has seen both.
focus "$about"
before_delete=$(readout_pixels)
key Delete
click_key 120 960 480 480 # 7
readout_changed() {
    [ "$(readout_pixels)" != "$before_delete" ]
}
wait_until 5 readout_changed || fail "a click on 7 beside the About window did nothing"
window_shown About || fail "Delete closed the About window"
focus "$window"
key alt+h o
wait_for_window 'On The Web!' >/dev/null || fail "Alt+H, O opened no window titled On The Web!"
xdotool search --name '^On The Web!$' | while read -r id; do focus "$id"; done
key alt+o
focus "$window"
key alt+f e
sleep 0.5
kill -0 "$pid" 2>/dev/null || fail "File, Exit ended the program while the About window was open"
focus "$about"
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
