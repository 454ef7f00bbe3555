#!/usr/bin/env bash
# The version in project() may have two to four numbers. For each form, the project is
# configured afresh with that version and the Windows resources it writes must read back as
# check_windows_resources.sh expects: 1.2 as 1,2,0,0 and "1.02".
#
#   check_version_forms.sh SOURCE_DIR WORK_DIR [WINDRES] [PREPROCESSOR]
set -euo pipefail

source_dir=${1:?source directory}
work=${2:?work directory}
windres=${3:-}
preprocessor=${4:-cpp}

passed=0
failed=0
for version in 1.2 1.2.3 1.2.3.4; do
    build=$work/$version
    rm -rf "$build"
    mkdir -p "$build"
    # project() has run when this file is read: it sets the version as project() would.
    IFS=. read -r major minor patch tweak <<<"$version"
    for prefix in PROJECT VrnCalculator; do
        printf 'set(%s_VERSION %s)\nset(%s_VERSION_MAJOR "%s")\nset(%s_VERSION_MINOR "%s")\n' \
            "$prefix" "$version" "$prefix" "$major" "$prefix" "$minor"
        printf 'set(%s_VERSION_PATCH "%s")\nset(%s_VERSION_TWEAK "%s")\n' \
            "$prefix" "${patch:-}" "$prefix" "${tweak:-}"
    done >"$build/version.cmake"
    if ! cmake -S "$source_dir" -B "$build" \
        -DCMAKE_PROJECT_VrnCalculator_INCLUDE="$build/version.cmake" >"$build/configure.log" 2>&1; then
        tail -n 20 "$build/configure.log" >&2
        echo "FAIL: $version: the project does not configure" >&2
        failed=$((failed + 1))
    elif "$(dirname "$0")/check_windows_resources.sh" "$build/assets/calculator.rc" \
        "$source_dir/assets" "$version" "$build/resources" "$windres" "$preprocessor"; then
        passed=$((passed + 1))
    else
        echo "FAIL: $version: the Windows resources do not match the version" >&2
        failed=$((failed + 1))
    fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
