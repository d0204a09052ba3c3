#!/usr/bin/env bash
# Installs what is missing, builds Broadside and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DBROADSIDE_TESTS=OFF -DBROADSIDE_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target broadside
exec ./build/source/flow/broadside
