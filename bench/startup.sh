#!/usr/bin/env bash
# Start-up benchmark: how long the calculator takes from its start to its first painted
# window, and how much memory it holds then, beside xcalc measured the same way in the
# same run. Run by hand on an idle machine; it is no timed test.
#
#   bench/startup.sh [-n RUNS] [CALCULATOR]
#
# CALCULATOR defaults to build/release/app/vrn-calculator, RUNS to 10.
#
# Method. A private Xvfb (no window manager, no other client, never reset) is started for the run.
# bench/firstpaint.c, compiled here, watches that screen through the Damage extension,
# forks the program and stops the clock at the first drawing after which one of the
# program's top-level windows holds more than one colour: the window is mapped and the
# program has painted something of its own into it. It also reports when the screen
# last changed before staying still for 300 ms ("settled": the whole first frame, for a
# program that draws widget by widget as xcalc does), and, at the first paint, the
# process's VmRSS, its private memory (Private_Clean + Private_Dirty from smaps_rollup: the
# resident pages that no other process maps) and the dirty part of that alone (the pages it
# has written; the clean part is mostly library code that no other running program happens
# to map, such as Qt's when no other Qt program runs). Timing starts just before fork(), so
# loading the program and its libraries counts; the program is told nothing and changed
# in nothing. One unmeasured start of each program warms the page cache and the font
# cache; then the two programs take turns, so that a load that comes and goes hits both
# alike. xcalc without its fonts (xfonts-base) warns and draws less, so that it is no
# reference then: the run stops at any warning of xcalc's about fonts.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
runs=10
while getopts "n:h" option; do
    case $option in
        n) runs=$OPTARG ;;
        *) sed -n '2,8s/^# \{0,1\}//p' "$0"; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
calculator=${1:-$here/../build/release/app/vrn-calculator}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "startup.sh: -n needs a positive number" >&2; exit 2; }
[ -x "$calculator" ] || { echo "startup.sh: no calculator at $calculator (build the release preset)" >&2; exit 1; }
calculator=$(realpath "$calculator")

missing=()
for tool in Xvfb xcalc cc; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -f /usr/include/X11/extensions/Xdamage.h ] || missing+=("Xdamage.h")
if [ ${#missing[@]} -gt 0 ]; then
    echo "startup.sh: missing ${missing[*]} (packages xvfb x11-apps gcc libx11-dev libxdamage-dev; ./test.sh installs them)" >&2
    exit 1
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

cc -O2 -o "$work/firstpaint" "$here/firstpaint.c" -lXdamage -lX11

# Xvfb picks a free display number itself and writes it to descriptor 3. With -noreset it
# keeps running as it is between starts: by default it resets whenever its last client
# leaves, here as each firstpaint ends, and drops a client that connects during the reset,
# such as the next firstpaint.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$work/display" ] || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

measure() { # PROGRAM OUTPUT_FILE LOG: one start, firstpaint's line appended
    "$work/firstpaint" "$1" >>"$2" 2>>"$3" || {
        echo "startup.sh: no painted window from $1:" >&2
        tail -n 20 "$3" >&2
        exit 1
    }
}

check_xcalc_fonts() {
    if grep -i font "$work/xcalc.log" | sort -u >&2; then
        echo "startup.sh: xcalc warns about its fonts (is xfonts-base installed?);" \
            "without them it draws less and is no reference" >&2
        exit 1
    fi
}

xcalc=$(command -v xcalc)
measure "$calculator" /dev/null "$work/calculator.log"
measure "$xcalc" /dev/null "$work/xcalc.log"
check_xcalc_fonts
for _ in $(seq "$runs"); do
    measure "$calculator" "$work/calculator" "$work/calculator.log"
    measure "$xcalc" "$work/xcalc" "$work/xcalc.log"
done
check_xcalc_fonts

median() { # FILE COLUMN
    cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
c_first=$(median "$work/calculator" 1)
c_settled=$(median "$work/calculator" 2)
c_rss=$(median "$work/calculator" 3)
c_private=$(median "$work/calculator" 4)
c_dirty=$(median "$work/calculator" 5)
x_first=$(median "$work/xcalc" 1)
x_settled=$(median "$work/xcalc" 2)
x_rss=$(median "$work/xcalc" 3)
x_private=$(median "$work/xcalc" 4)
x_dirty=$(median "$work/xcalc" 5)

awk -v runs="$runs" -v cf="$c_first" -v cs="$c_settled" -v cr="$c_rss" -v cp="$c_private" \
    -v cd="$c_dirty" -v xf="$x_first" -v xs="$x_settled" -v xr="$x_rss" -v xp="$x_private" \
    -v xd="$x_dirty" 'BEGIN {
    printf "Medians of %d starts each, Xvfb %s\n", runs, ENVIRON["DISPLAY"]
    printf "%-14s %15s %11s %10s %12s %10s\n", "", "first paint ms", "settled ms", "VmRSS MiB",
        "private MiB", "dirty MiB"
    printf "%-14s %15.1f %11.1f %10.1f %12.1f %10.1f\n", "vrn-calculator", cf, cs, cr / 1024,
        cp / 1024, cd / 1024
    printf "%-14s %15.1f %11.1f %10.1f %12.1f %10.1f\n", "xcalc", xf, xs, xr / 1024,
        xp / 1024, xd / 1024
    printf "%-14s %15.2f %11.2f %10.2f %12.2f %10.2f\n", "ratio", cf / xf, cs / xs, cr / xr,
        cp / xp, cd / xd
    printf "first paint within 1.5 x xcalc: %s; VmRSS under 35 MiB: %s\n",
        (cf <= 1.5 * xf) ? "yes" : "NO", (cr < 35 * 1024) ? "yes" : "NO"
}'
echo "each start (first settled rss_kB private_kB dirty_kB):"
paste -d' ' <(sed 's/^/  vrn-calculator /' "$work/calculator") <(sed 's/^/  xcalc /' "$work/xcalc")
