#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal build, the
# sanitizer builds, the real-window smoke test and the web version.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs="$(nproc)"

echo "== build and test"
cmake -S . -B build -DBROADSIDE_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== address and undefined-behaviour sanitizers"
cmake -S . -B build-asan -DBROADSIDE_WERROR=ON -DCMAKE_BUILD_TYPE=Debug \
  -DBROADSIDE_SANITIZE=address,undefined -DBROADSIDE_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs" -L sanitize

echo "== thread sanitizer"
cmake -S . -B build-tsan -DBROADSIDE_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DBROADSIDE_SANITIZE=thread \
  -DBROADSIDE_BENCH=OFF -DBROADSIDE_SDL=OFF >/dev/null
cmake --build build-tsan -j"$jobs"
ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L threads

echo "== web version"
BROADSIDE_HEADLESS=build/source/flow/broadside-headless scripts/web-test.sh
