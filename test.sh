#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the release build and
# in the address and undefined-behaviour sanitizer build, with leak checking on; any
# sanitizer report fails the run. In between, the keypad's fuzz target runs a bounded number
# of inputs. GUI tests run on Qt's offscreen platform, real-window tests under Xvfb: no
# display is needed.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/dependencies.sh
install_missing "${RUNTIME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

build() {
    cmake --preset "$1" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
    cmake --build --preset "$1" --parallel "$jobs"
}

echo "== release build"
build release
ctest --preset release --parallel "$jobs"

if command -v clang++ >/dev/null; then
    echo "== fuzzing the keypad"
    build fuzz
    # New inputs go to a scratch corpus; the committed one is only read.
    fuzzing=$(mktemp -d)
    trap 'rm -rf "$fuzzing"' EXIT
    mkdir "$fuzzing/corpus"
    if ! ./build/fuzz/tests/fuzz/keypad_fuzzer -runs=20000 -seed=1 -max_len=400 \
        "$fuzzing/corpus" tests/fuzz/corpus >"$fuzzing/log" 2>&1; then
        tail -n 40 "$fuzzing/log"
        echo "the keypad fuzz target failed" >&2
        exit 1
    fi
    grep -E '^(INFO: Seed|Done)' "$fuzzing/log"
fi

echo "== sanitizer build"
build asan
# From Qt 6.8 on, the xcb platform asks the desktop portal over D-Bus for its settings at
# start; with no session bus to answer, the query's watcher is never released, and the leak
# checker reports it when a real-window test's program ends. It is Qt's, not ours.
export QT_NO_XDG_DESKTOP_PORTAL=1
# The benchmark measures the release binary; under the sanitizers its figures mean nothing.
ctest --preset asan --parallel "$jobs" --label-exclude benchmark
