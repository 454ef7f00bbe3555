#!/usr/bin/env bash
# Under a window manager, a click on the calculator brings it above the About window, and only
# the calculator has a task-bar button. Run under xvfb-run with no window manager yet:
# check_window_manager.sh CALCULATOR metacity|openbox
source "$(dirname "$0")/common.sh"
manager=$2
require_tools xprop "$manager"

# The manager runs with its default settings, whatever the user running the check has set.
mkdir -p "$work/home"
settings=(env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
          XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share"
          GSETTINGS_BACKEND=memory)
case $manager in
metacity) "${settings[@]}" metacity --replace --sm-disable --no-composite >"$work/manager.log" 2>&1 & ;;
openbox) "${settings[@]}" openbox --sm-disable >"$work/manager.log" 2>&1 & ;;
*) fail "no way known to start the window manager $manager" ;;
esac
helper_pids+=($!)
manager_ready() {
    running "${helper_pids[0]}" || fail "$manager ended: $(cat "$work/manager.log")"
    grep -q 'window id' <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK)"
}
wait_until 10 manager_ready ||
    fail "$manager did not announce itself on the root window within ten seconds"

# The manager's list of the windows it manages, bottom to top, in hexadecimal. Its ids are
# those of the windows the program made, as xdotool finds them.
stacking() {
    xprop -root -notype _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ,
}

hex() {
    printf '0x%x' "$1"
}

# True when the manager lists window $1 above window $2 (both hexadecimal).
above() {
    awk -v upper="$1" -v lower="$2" \
        '{ for (i = 1; i <= NF; i++) { if ($i == upper) u = i; if ($i == lower) l = i } }
         END { exit !(u && l && u > l) }' <<<"$(stacking)"
}

managed() {
    grep -qw "$1" <<<"$(stacking)"
}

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
read -r frame_left frame_right frame_top frame_bottom < <(
    xprop -id "$about" -notype _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d , ) || true
about_left=$((X - ${frame_left:-0})) about_right=$((X + WIDTH + ${frame_right:-0}))
about_top=$((Y - ${frame_top:-0})) about_bottom=$((Y + HEIGHT + ${frame_bottom:-0}))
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
