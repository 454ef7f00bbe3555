#!/usr/bin/env bash
# Without a display the calculator says so in one line on standard error and exits with
# status 1, instead of aborting after the toolkit's advice to reinstall it; with a platform
# that needs no display it still starts, and the toolkit's own warnings still reach the user.
# Needs no display itself.
#
#   check_no_display.sh CALCULATOR
set -euo pipefail

calculator=${1:?calculator}
program=$(basename "$calculator")
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
ulimit -c 0 # an abort of a faulty build leaves no core file behind

passed=0
failed=0
case_failed=false
fail() {
    echo "FAIL: $*" >&2
    case_failed=true
}
end_case() {
    if $case_failed; then
        failed=$((failed + 1))
    else
        passed=$((passed + 1))
    fi
    case_failed=false
}

# A display number that no X server holds: no socket, neither in /tmp/.X11-unix nor
# abstract, and no lock file. Far above the numbers that xvfb-run -a and Xvfb -displayfd
# hand out, so that no test beside this one takes it meanwhile.
number=4000
while [ -e /tmp/.X11-unix/X$number ] || [ -e /tmp/.X$number-lock ] ||
    grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix; do
    number=$((number + 1))
done

# A terminal with no display, where Qt picks its platform itself. The runtime folder holds
# no Wayland socket, so that a compositor's default "wayland-0" is not found by chance.
mkdir -m 700 "$work/runtime"
terminal=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE
    XDG_RUNTIME_DIR="$work/runtime")

# run_to_end NAME [ENV_ARGUMENT...]: runs the calculator in that environment changed by env's
# arguments, and checks that it exits with status 1 and writes nothing to standard output.
run_to_end() {
    local name=$1 status=0
    shift
    "${terminal[@]}" env "$@" timeout 10 "$calculator" >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
    [ ! -s "$work/out" ] || fail "$name: standard output holds: $(cat "$work/out")"
}

# refuses NAME LINE [ENV_ARGUMENT...]: run_to_end, and standard error is exactly LINE.
refuses() {
    local name=$1 line=$2
    shift 2
    run_to_end "$name" "$@"
    if [ "$(wc -l <"$work/err")" -ne 1 ] || [ "$(cat "$work/err")" != "$program: $line" ]; then
        fail "$name: standard error is not the one line '$program: $line' but:"$'\n'"$(cat "$work/err")"
    fi
    end_case
}

refuses "no display set" "no display: neither DISPLAY nor WAYLAND_DISPLAY is set"
refuses "no X server at :$number" "cannot open display \":$number\"" DISPLAY=:$number
refuses "no X server at :$number, no XDG_RUNTIME_DIR" "cannot open display \":$number\"" \
    -u XDG_RUNTIME_DIR DISPLAY=:$number
refuses "QT_QPA_PLATFORM=xcb with WAYLAND_DISPLAY alone" "no display: DISPLAY is not set" \
    QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-$number
refuses "QT_QPA_PLATFORM=wayland;xcb" "cannot open display \":$number\"" \
    "QT_QPA_PLATFORM=wayland;xcb" DISPLAY=:$number
refuses "QT_QPA_PLATFORM=bogus" "cannot start Qt's platform \"bogus\" named in QT_QPA_PLATFORM" \
    QT_QPA_PLATFORM=bogus
# Qt reads 0, an empty value and a negative number of its fatal-message switches as "not
# fatal".
for setting in QT_FATAL_WARNINGS=0 QT_FATAL_WARNINGS= QT_FATAL_WARNINGS=-1 \
    QT_FATAL_CRITICALS=0 QT_FATAL_CRITICALS=; do
    refuses "$setting" "no display: neither DISPLAY nor WAYLAND_DISPLAY is set" "$setting"
done

# Whoever turns Qt's diagnostics on wants to read them: they stay, before the one line.
run_to_end "QT_DEBUG_PLUGINS=1" QT_DEBUG_PLUGINS=1
if [ "$(tail -n 1 "$work/err")" != "$program: no display: neither DISPLAY nor WAYLAND_DISPLAY is set" ] ||
    ! grep -q '^qt\.qpa\.' "$work/err"; then
    fail "QT_DEBUG_PLUGINS=1: standard error is not Qt's diagnostics and then the one line:"$'\n'"$(cat "$work/err")"
fi
end_case

# Whoever makes Qt's warnings fatal is debugging too: Qt's own messages stay, and its abort.
status=0
"${terminal[@]}" env QT_FATAL_WARNINGS=1 timeout 10 "$calculator" >"$work/out" 2>"$work/err" ||
    status=$?
[ "$status" -ne 0 ] || fail "QT_FATAL_WARNINGS=1: started without a display"
grep -q '^qt\.qpa\.' "$work/err" ||
    fail "QT_FATAL_WARNINGS=1: standard error lacks Qt's messages:"$'\n'"$(cat "$work/err")"
end_case

# Runs the command $2... until it succeeds, for at most $1 seconds.
wait_until() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# starts NAME WARNING [ENV_ARGUMENT...]: started so, the calculator writes WARNING (if not
# empty) to standard error and is still running a second later.
starts() {
    local name=$1 warning=$2 status=0
    shift 2
    "${terminal[@]}" env "$@" "$calculator" >"$work/out" 2>"$work/err" &
    pid=$!
    if [ -n "$warning" ] && ! wait_until 10 grep -qF -- "$warning" "$work/err"; then
        fail "$name: standard error lacks '$warning':"$'\n'"$(cat "$work/err")"
    fi
    sleep 1
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    else
        wait "$pid" || status=$?
        fail "$name: ended with status $status:"$'\n'"$(cat "$work/err")"
    fi
    pid=
    end_case
}

starts "offscreen, no display, no XDG_RUNTIME_DIR" "" -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=offscreen
# Qt falls back to the next platform of the list; its warning about the first is held back
# during the start and must still be written once the start has succeeded.
starts "QT_QPA_PLATFORM=bogus;offscreen" '"bogus"' "QT_QPA_PLATFORM=bogus;offscreen"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
