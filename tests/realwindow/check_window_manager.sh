#!/usr/bin/env bash
# Under a window manager, a click on the calculator brings it above the About window, and only
# the calculator has a task-bar button. Run under xvfb-run with no window manager yet:
# check_window_manager.sh CALCULATOR metacity|openbox
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/window_manager.sh"

skips_task_bar() {
    grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$(xprop -id "$1" _NET_WM_STATE)"
}

start_calculator
calculator_id=$(hex "$window")
wait_until 5 managed "$calculator_id" || fail "$manager does not manage the calculator window"
! skips_task_bar "$window" || fail "the calculator window asks to be left out of the task bar"

timeout 5 xdotool windowactivate --sync "$window" || fail "$manager did not activate the calculator"
key alt+h a
about=$(wait_for_window About) || fail "Alt+H, A opened no window titled About"
about_id=$(hex "$about")
wait_until 5 above "$about_id" "$calculator_id" ||
    fail "About ($about_id) did not open above the calculator ($calculator_id) under $manager:" \
        "stacking $(stacking)"
wait_until 2 skips_task_bar "$about" ||
    fail "About is not left out of the task bar under $manager: $(xprop -id "$about" _NET_WM_STATE)"

# Clicks the first of some spots of the calculator (the 7, 4, 1 and 0 keys, the portrait's
# top, the memorial caption; client coordinates) that About and its frame leave uncovered.
window_geometry "$about"
frame_extents "$about"
about_left=$((X - frame_left)) about_right=$((X + WIDTH + frame_right))
about_top=$((Y - frame_top)) about_bottom=$((Y + HEIGHT + frame_bottom))
window_geometry "$window"
spot=
for xy in 24,80 24,120 24,160 44,200 308,16 100,250; do
    x=$((X + ${xy%,*})) y=$((Y + menu_height + ${xy#*,}))
    if [ "$x" -lt "$about_left" ] || [ "$x" -ge "$about_right" ] ||
        [ "$y" -lt "$about_top" ] || [ "$y" -ge "$about_bottom" ]; then
        spot="$x $y"
        break
    fi
done
[ -n "$spot" ] || fail "About covers every spot of the calculator this check would click"
# shellcheck disable=SC2086 # the spot is two numbers
timeout 5 xdotool mousemove --sync $spot click 1
wait_until 5 above "$calculator_id" "$about_id" ||
    fail "a click on the calculator at $spot left it below About under $manager:" \
        "stacking $(stacking), calculator $calculator_id, About $about_id"

echo "1 passed, 0 failed"
