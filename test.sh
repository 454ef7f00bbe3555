#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test. GUI tests run on Qt's
# offscreen platform; no display is needed.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/dependencies.sh
install_missing "${RUNTIME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
cmake --preset release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build --preset release --parallel "$jobs"
ctest --preset release --parallel "$jobs"
