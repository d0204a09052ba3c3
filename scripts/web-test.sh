#!/usr/bin/env bash
# Builds the web version and runs its tests: the page's own scripts under node, the web
# backend's threads and the audio kit on them as WebAssembly under node, and the whole game
# in headless Chromium and Firefox, frame for frame against the headless backend. Ends by
# printing the web version's figures (download size, frame rate, time to the first frame).
#
#   scripts/web-test.sh
#
# BROADSIDE_HEADLESS may name an already built desktop headless game to compare with;
# otherwise one is built in build-web/native.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
. scripts/packages.sh
install_missing "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
# The browser driver comes from the npm registry; a machine without npm gets Debian's.
command -v npm >/dev/null || install_missing npm
jobs="$(nproc)"

scripts/web-build.sh
export NODE_PATH="/usr/share/nodejs:$root/build-web/npm/node_modules"
cmake --build build-web/cmake -j"$jobs" --target web_threads_test

echo "== web: page scripts"
node --test web/tests/

echo "== web: threads and audio kit as WebAssembly"
ctest --test-dir build-web/cmake/web --output-on-failure -j"$jobs"

echo "== web: the game in headless Chromium and Firefox"
# The browser driver, from the npm registry at the locked version, kept in build-web.
npm_dir=build-web/npm
if ! cmp -s web/e2e/package-lock.json "$npm_dir/package-lock.json" ||
   [ ! -d "$npm_dir/node_modules/puppeteer-core" ]; then
  mkdir -p "$npm_dir"
  cp web/e2e/package.json web/e2e/package-lock.json "$npm_dir/"
  (cd "$npm_dir" && npm ci --no-audit --no-fund --silent)
fi
headless="${BROADSIDE_HEADLESS:-}"
if [ -z "$headless" ]; then
  cmake -S . -B build-web/native -DBROADSIDE_SDL=OFF -DBROADSIDE_TESTS=OFF \
    -DBROADSIDE_BENCH=OFF >/dev/null
  cmake --build build-web/native -j"$jobs" --target broadside-headless
  headless=build-web/native/source/flow/broadside-headless
fi
BROADSIDE_HEADLESS="$(cd "$(dirname "$headless")" && pwd)/$(basename "$headless")" \
  BROADSIDE_WEB_SITE="$root/build-web/site" node --test web/e2e/

echo "== web: figures (measured, never a failure)"
BROADSIDE_WEB_SITE="$root/build-web/site" node web/bench/figures.js ||
  echo "figures: could not be measured"
