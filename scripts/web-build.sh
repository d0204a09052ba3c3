#!/usr/bin/env bash
# Builds Broadside for the browser: build-web/site ends up holding the page, its script
# and broadside.wasm, ready for any static web server (see the README).
#
#   scripts/web-build.sh
#
# Installs what is missing (Debian's emscripten), builds the C libraries the game needs for
# WebAssembly from Debian's source packages unless this machine has them cached
# (scripts/web-deps.sh), then the game with the web backend. Everything else lands in
# build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing "${WEB_PACKAGES[@]}"

root="$(pwd)"
out="$root/build-web"
# The WebAssembly libraries, built once per machine: build-web/deps links to their cache.
scripts/web-deps.sh "$out/deps"

# The packaged optimiser looks for its JavaScript parser among Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# pkg-config answers with the WebAssembly libraries only.
export PKG_CONFIG_LIBDIR="$out/deps/lib/pkgconfig"
export PKG_CONFIG_PATH=

# The build runs its asset embedder under node (the toolchain's default adds an option
# that this node no longer knows); libraries are looked for among the toolchain's own and
# those built above.
emcmake cmake -S . -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release -DBROADSIDE_SDL=OFF \
  -DBROADSIDE_TESTS=OFF -DBROADSIDE_BENCH=OFF -DBROADSIDE_WEB_SITE="$out/site" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" -DCMAKE_FIND_ROOT_PATH="$out/deps" >/dev/null
cmake --build "$out/cmake" -j"$(nproc)" --target broadside-web-site
echo "web version built in build-web/site"
