# shellcheck shell=bash disable=SC2034
# Shared by the real-window checks, which source it. They run under xvfb-run with the
# calculator's path as their first argument. Every wait here is bounded, and the processes a
# check starts end with it.
set -euo pipefail
calculator=$1
title='The "Korvantis" Page! - Calculator'
work=$(mktemp -d)
pid=          # the calculator's process while it runs
helper_pids=() # other processes the check started, such as a window manager

cleanup() {
    local p
    for p in $pid "${helper_pids[@]}"; do
        kill "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A missing tool fails the check by name instead of passing for a wrong reason.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool not found (./test.sh installs it)"
    done
}
require_tools xdotool xwininfo import convert xprop

# Runs the command $2... until it succeeds, for at most $1 seconds of wall time.
wait_until() {
    local end=$((${EPOCHREALTIME//[.,]/} + $1 * 1000000))
    shift
    until "$@"; do
        [ "${EPOCHREALTIME//[.,]/}" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# The X server at DISPLAY answers a client before the check begins, so that a server that is
# not there fails the check by its own message, not as a calculator that cannot open its
# display. Under xvfb-run the first try normally answers: xvfb-run starts the check once Xvfb
# has signalled that it takes connections. The servers run with -noreset, so this client's
# leaving does not reset the server under the calculator that connects next.
x_server_answers() {
    xprop -root >/dev/null 2>"$work/xprop"
}
wait_until 10 x_server_answers ||
    fail "the X server at DISPLAY=${DISPLAY:-} does not answer: $(cat "$work/xprop")"

window_shown() {
    [ -n "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ]
}

# Waits up to thirty seconds for a visible window whose title is exactly $1; prints its id.
# The sanitizer build has taken over ten seconds to show its window on a busy machine; the
# bound costs time only when the window never comes.
wait_for_window() {
    wait_until 30 window_shown "$1" || return 1
    xdotool search --onlyvisible --name "^$1\$" | head -n 1
}

running() {
    kill -0 "$1" 2>/dev/null
}

ended() {
    ! running "$1"
}

# Waits up to thirty seconds for the process to end: in the sanitizer build the leak check
# at exit has taken over five seconds on a busy machine.
wait_for_exit() {
    wait_until 30 ended "$1"
}

# Sets X, Y, WIDTH and HEIGHT to the place of window $1 on the screen, in device pixels. Its
# inside only: a window manager's frame is not counted.
window_geometry() {
    local info
    info=$(xwininfo -id "$1") || fail "xwininfo cannot read window $1"
    X=$(awk '/Absolute upper-left X:/ {print $NF}' <<<"$info")
    Y=$(awk '/Absolute upper-left Y:/ {print $NF}' <<<"$info")
    WIDTH=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
    HEIGHT=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
}

# Starts the calculator with arguments $@ and waits for its window: sets window, X, Y, WIDTH,
# HEIGHT and menu_height.
start_calculator() {
    "$calculator" "$@" 2>"$work/stderr" &
    pid=$!
    window=$(wait_for_window "$title") || {
        running "$pid" || fail "the calculator ended before its window appeared: $(cat "$work/stderr")"
        fail "the calculator window did not appear; the program wrote: $(cat "$work/stderr")"
    }
    window_geometry "$window"
    menu_height=$((HEIGHT - $(device 289))) # the client area lies below the menu bar
}

stop_calculator() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
}

# Logical pixels $1 in device pixels at the scale that QT_SCALE_FACTOR sets, rounded.
device() {
    awk -v n="$1" -v s="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%d", n * s + 0.5 }'
}

# The colour of the pixel at x, y of the client area, in device pixels, as "r,g,b".
pixel() {
    import -window "$window" -crop "1x1+$1+$(($2 + menu_height))" -depth 8 txt:- |
        sed -n 's/^[^(]*(\([0-9]*,[0-9]*,[0-9]*\).*/\1/p'
}

readout_painted() {
    [ "$(pixel "$(device 108)" "$(device 33)")" = "0,192,192" ]
}

# Waits up to five seconds for the readout's back colour, which the first paint brings.
wait_for_first_paint() {
    wait_until 5 readout_painted ||
        fail "the readout's back colour is $(pixel "$(device 108)" "$(device 33)"), not 0,192,192"
}

# The readout's rectangle (8, 16, 200 x 34 in the client area) in the window, in device
# pixels, as ImageMagick's WIDTHxHEIGHT+LEFT+TOP.
readout_rectangle() {
    echo "$(device 200)x$(device 34)+$(device 8)+$(($(device 16) + menu_height))"
}

# A checksum of the readout's pixels.
readout_pixels() {
    import -window "$window" -crop "$(readout_rectangle)" -depth 8 rgb:- | md5sum
}

# The dark (text) pixels of the rectangle left, top, width, height of the window itself,
# menu bar included: prints their count and the leftmost and rightmost column they fill,
# counted from the rectangle's left.
dark_pixels() {
    import -window "$window" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- |
        awk -F'[:(,)]+' 'NR > 1 && $4 + $5 + $6 < 200 {
                             n++
                             if (n == 1 || $1 < left) left = $1
                             if ($1 > right) right = $1
                         }
                         END { print n + 0, (n ? left : -1), (n ? right : -1) }'
}

# Clicks the calculator's key whose layout rectangle in twips is left, top, width, height.
click_key() {
    xdotool mousemove --window "$window" "$(device $((($1 + $3 / 2) / 15)))" \
        $(($(device $((($2 + $4 / 2) / 15))) + menu_height)) click 1
    sleep 0.2
}

focus() {
    timeout 5 xdotool windowfocus --sync "$1" || fail "window $1 did not take the focus"
}

key() {
    xdotool key --clearmodifiers "$@"
    sleep 0.3
}
