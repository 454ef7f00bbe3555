#!/usr/bin/env bash
# A result too wide for the readout at its own font size shows whole, in a smaller size of
# that font: 1 / 3, 10 / 3 and 100 / 3 give three different pictures, and no text reaches the
# readout's left edge. Run under xvfb-run with no window manager:
# check_readout_fits.sh CALCULATOR [SCALE [FOLDER]]
# At a scale the window is drawn by QT_SCALE_FACTOR; with a folder the check leaves its
# pictures of the readout there.
source "$(dirname "$0")/common.sh"
scale=${2:-1}
folder=${3:-}
export QT_SCALE_FACTOR=$scale

start_calculator
wait_for_first_paint

# The readout: 8, 16, 200 x 34 in the client area. Its left edge area is its border and the
# two columns inside it.
readout=("$(device 8)" $(($(device 16) + menu_height)) "$(device 200)" "$(device 34)")
edge=$(device 3)

result_shown() {
    [ "$(readout_pixels)" != "$typed" ]
}

# Types "C", the digits of $1, "/", "3" and "=", then checks the readout and prints the
# checksum of its picture.
divide_by_three() {
    local digit count
    click_key 2040 960 480 480 # C
    for digit in $(grep -o . <<<"$1"); do
        case $digit in
        1) click_key 120 2160 480 480 ;;
        0) click_key 120 2760 1080 480 ;;
        esac
    done
    click_key 2640 2160 480 480 # /
    click_key 1320 2160 480 480 # 3
    # The result is read once the readout has changed from the typed 3.
    typed=$(readout_pixels)
    click_key 2040 2760 480 480 # =
    wait_until 5 result_shown || fail "$1 / 3 = left the readout as it was"
    read -r count _ <<<"$(dark_pixels "${readout[@]}")"
    [ "$count" -gt 0 ] || fail "$1 / 3 = left the readout blank"
    read -r count _ <<<"$(dark_pixels "${readout[0]}" "${readout[1]}" "$edge" "${readout[3]}")"
    [ "$count" -eq 0 ] || fail "$1 / 3 =: text reaches the readout's left edge ($count pixels)"
    [ -n "$folder" ] &&
        import -window "$window" -crop "$(readout_rectangle)" +repage "$folder/readout-$1.png"
    readout_pixels
}

third=$(divide_by_three 1)
ten_thirds=$(divide_by_three 10)
hundred_thirds=$(divide_by_three 100)
[ "$third" != "$ten_thirds" ] || fail "1 / 3 and 10 / 3 look alike in the readout"
[ "$ten_thirds" != "$hundred_thirds" ] || fail "10 / 3 and 100 / 3 look alike in the readout"
[ "$third" != "$hundred_thirds" ] || fail "1 / 3 and 100 / 3 look alike in the readout"

echo "1 passed, 0 failed"
