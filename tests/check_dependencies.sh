#!/usr/bin/env bash
# scripts/dependencies.sh finds the Debian release in /etc/os-release or, where that is
# missing, in /usr/lib/os-release, and says so when it can read neither instead of ending the
# calling script without a word. The files are hidden under empty file systems in a mount
# namespace of the check's own.
#
#   check_dependencies.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?source directory}

# A mount namespace needs root, or a user namespace in which the caller is root.
namespace=(unshare --mount)
[ "$(id -u)" -eq 0 ] || namespace+=(--map-root-user)

passed=0
failed=0
# sources EXPECTED_STATUS EXPECTED_OUTPUT FOLDER...: sources dependencies.sh in the manner
# of test.sh, with an empty file system over each FOLDER, and prints which fonts it chose.
# Only shell builtins run once the folders are hidden, since they may hold the libraries.
sources() {
    local expected_status=$1 expected=$2 status=0 output
    shift 2
    output=$("${namespace[@]}" bash -c '
        cd "$1"
        shift
        for folder; do
            mount -t tmpfs empty "$folder" || exit 99
        done
        set -euo pipefail
        source scripts/dependencies.sh
        echo "fonts: $liberation_fonts"' check "$source_dir" "$@" 2>&1) || status=$?
    if [ "$status" -eq "$expected_status" ] && [ "$output" = "$expected" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: with $* hidden: status $status (not $expected_status), output:" >&2
        echo "$output" >&2
    fi
}

codename=$(. /usr/lib/os-release && echo "$VERSION_CODENAME")
fonts=fonts-liberation
[ "$codename" != bookworm ] || fonts=fonts-liberation2

sources 0 "fonts: $fonts" /etc
sources 1 "Cannot tell which Debian release this is: neither /etc/os-release nor /usr/lib/os-release can be read." /etc /usr/lib

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
