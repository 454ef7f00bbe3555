#!/usr/bin/env bash
# The Help menu brings back an information window that the user minimised or shaded: mapped,
# in the normal state, unshaded, on top of the stack, active, at its own place and size. Run
# under xvfb-run with no window manager yet: check_bring_back.sh CALCULATOR metacity|openbox
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/window_manager.sh"
require_tools wmctrl

wm_state() {
    xprop -id "$1" WM_STATE | awk '/window state:/ { print $NF }'
}

net_wm_state() {
    xprop -id "$1" -notype _NET_WM_STATE
}

active_window() {
    xprop -root -notype _NET_ACTIVE_WINDOW | sed -n 's/.*# //p'
}

on_top() {
    [ "$(stacking | awk '{ print $NF }')" = "$(hex "$1")" ]
}

place() {
    window_geometry "$1"
    echo "$X,$Y ${WIDTH}x$HEIGHT"
}

# Each way of hiding a window, and how the window looks once hidden that way.
hide() {
    frame_extents "$2"
    window_geometry "$2"
    local title_y=$((Y - frame_top / 2))
    case $1 in
    "minimise button")
        # Openbox's default theme puts three buttons at the right of the title bar, 16 pixels
        # apart: minimise, maximise and close, the last centred 11 pixels from the frame's edge.
        timeout 5 xdotool mousemove --sync $((X + WIDTH + frame_right - 11 - 2 * 16)) "$title_y" \
            click 1 ;;
    "wheel on the title bar") # openbox shades on it by default
        timeout 5 xdotool mousemove --sync $((X + WIDTH / 2)) "$title_y" click 4 ;;
    "iconify request") xdotool windowminimize "$2" ;; # as ICCCM asks of a client
    "shade request") wmctrl -i -r "$2" -b add,shaded ;; # as a pager asks
    *) fail "no way known to hide a window by $1" ;;
    esac
}

hidden_by() {
    case $1 in
    "minimise button" | "iconify request") [ "$(wm_state "$2")" = Iconic ] ;;
    *) grep -q _NET_WM_STATE_SHADED <<<"$(net_wm_state "$2")" ;;
    esac
}

# Sets why to what still keeps window $1 from being back at the place $2.
back() {
    why=
    [ "$(wm_state "$1")" = Normal ] || why+=" WM_STATE $(wm_state "$1");"
    ! grep -Eq '_NET_WM_STATE_(SHADED|HIDDEN)' <<<"$(net_wm_state "$1")" ||
        why+=" $(net_wm_state "$1");"
    grep -q IsViewable <<<"$(xwininfo -id "$1")" || why+=" not mapped;"
    on_top "$1" || why+=" not on top of $(stacking);"
    [ "$(active_window)" = "$(hex "$1")" ] || why+=" active window $(active_window);"
    [ "$(place "$1")" = "$2" ] || why+=" at $(place "$1");"
    [ -z "$why" ]
}

ways=("iconify request" "shade request")
[ "$manager" != openbox ] || ways+=("minimise button" "wheel on the title bar")

start_calculator
wait_until 5 managed "$(hex "$window")" || fail "$manager does not manage the calculator window"
for info in "About:a" "On The Web!:o"; do
    name=${info%:*} access=${info#*:}
    timeout 5 xdotool windowactivate --sync "$window" ||
        fail "$manager did not activate the calculator"
    key alt+h "$access"
    shown=$(wait_for_window "$name") || fail "Alt+H, ${access^^} opened no window titled $name"
    stated=$(place "$shown")
    wait_until 5 back "$shown" "$stated" || fail "$name did not open active on top under $manager:$why"
    for way in "${ways[@]}"; do
        hide "$way" "$shown"
        wait_until 5 hidden_by "$way" "$shown" ||
            fail "the $way did not hide $name under $manager: WM_STATE $(wm_state "$shown")," \
                "$(net_wm_state "$shown")"
        # The user goes back to the calculator: a shaded window keeps the focus otherwise.
        timeout 5 xdotool windowactivate --sync "$window" ||
            fail "$manager did not activate the calculator after the $way"
        key alt+h "$access"
        wait_until 5 back "$shown" "$stated" ||
            fail "Alt+H, ${access^^} did not bring back $name hidden by the $way under" \
                "$manager:$why (expected at $stated)"
    done
done

echo "1 passed, 0 failed"
