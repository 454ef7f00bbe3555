#!/usr/bin/env bash
# With a display that answers, a start that fails for another reason keeps the toolkit's own
# account of it, which names what to install, and ends with one line of the program's own
# that names the platform, not the display; exit status 1, no abort. The broken libraries are
# empty files of their names, found first through LD_LIBRARY_PATH. Run under xvfb-run:
# check_platform_failure.sh CALCULATOR QT_VERSION
source "$(dirname "$0")/common.sh"
qt_version=${2:?Qt version}
program=$(basename "$calculator")
ulimit -c 0 # an abort of a faulty build leaves no core file behind

passed=0
failed=0
# refuses_with_broken LIBRARY QT_LINE...: started with an empty LIBRARY, the calculator exits
# with status 1, its standard error holds each of Qt's lines QT_LINE (whole lines), and its
# last line is the program's own.
refuses_with_broken() {
    local library=$1 status=0 line problems=()
    shift
    mkdir -p "$work/$library"
    : >"$work/$library/$library"
    LD_LIBRARY_PATH="$work/$library${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
        timeout 10 "$calculator" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || problems+=("exit status $status, not 1")
    [ ! -s "$work/out" ] || problems+=("standard output is not empty")
    for line in "$@"; do
        grep -qxF -- "$line" "$work/err" || problems+=("Qt's line '$line' is missing")
    done
    [ "$(tail -n 1 "$work/err")" = "$program: cannot start Qt's platform \"xcb\"" ] ||
        problems+=("the last line does not name the platform")
    ! grep -q 'cannot open display' "$work/err" || problems+=("it blames the display")
    ! grep -q 'Reinstalling' "$work/err" || problems+=("it advises reinstalling the program")
    if [ ${#problems[@]} -eq 0 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        printf "FAIL: $library: %s\n" "${problems[@]}" >&2
        echo "standard error was:"$'\n'"$(cat "$work/err")" >&2
    fi
}

refuses_with_broken libxcb-icccm.so.4 \
    'qt.qpa.plugin: Could not load the Qt platform plugin "xcb" in "" even though it was found.'
# From Qt 6.5 on the xcb platform needs libxcb-cursor, and Qt says so when it fails.
if [ "$(printf '%s\n' 6.5 "$qt_version" | sort -V | head -n 1)" = 6.5 ]; then
    refuses_with_broken libxcb-cursor.so.0 \
        'qt.qpa.plugin: From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed to load the Qt xcb platform plugin.' \
        'qt.qpa.plugin: Could not load the Qt platform plugin "xcb" in "" even though it was found.'
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
