#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/dependencies.sh
install_missing "${RUNTIME_PACKAGES[@]}"

cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target vrn-calculator
exec ./build/release/app/vrn-calculator
