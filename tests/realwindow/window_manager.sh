# shellcheck shell=bash
# Sourced after common.sh by the checks that run under a window manager: starts the manager
# named by the check's second argument (metacity or openbox) with its default settings, and
# reads what it says about the windows it manages.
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
# The window that _NET_SUPPORTING_WM_CHECK names on the window xprop's options $@ select.
supporting_wm_check() {
    xprop "$@" _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p'
}
# A manager announces itself by a window of its own that names itself in
# _NET_SUPPORTING_WM_CHECK, and names that window so on the root window. The root's property
# alone is no proof: the X server never resets, so it outlives a manager that set it and
# ended (openbox leaves it behind), while the window goes with its manager.
manager_ready() {
    running "${helper_pids[0]}" || fail "$manager ended: $(cat "$work/manager.log")"
    local check
    check=$(supporting_wm_check -root)
    [ -n "$check" ] && [ "$(supporting_wm_check -id "$check")" = "$check" ]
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

# Sets frame_left, frame_right, frame_top and frame_bottom to the widths of the frame the
# manager draws around window $1 (zero when it says nothing).
frame_extents() {
    read -r frame_left frame_right frame_top frame_bottom < <(
        xprop -id "$1" -notype _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d , ) || true
    frame_left=${frame_left:-0} frame_right=${frame_right:-0}
    frame_top=${frame_top:-0} frame_bottom=${frame_bottom:-0}
}
