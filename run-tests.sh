#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal build, the
# sanitizer builds, the real-window smoke test and the web version.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
use_compiler_cache "$(pwd)"
jobs="$(nproc)"

# Each part's heading, and the wall time the one before took.
part_start=$SECONDS
part() {
  [ -z "${part_name:-}" ] || echo "-- $part_name: $((SECONDS - part_start)) s"
  part_name="$1"
  part_start=$SECONDS
  [ -z "$1" ] || echo "== $1"
}

part "build and test"
cmake -S . -B build -DBROADSIDE_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

# A sanitizer build builds only the programs its label's tests run (target tests_LABEL),
# and must then list every test of that label that the normal build lists. It keeps the
# debug build's assertions and is optimised a little (-O1, as the sanitizers' documentation
# advises): the checks are the same, and the tests run several times faster than at -O0.
sanitizer_tests() {  # BUILD_DIR LABEL CMAKE_OPTION...
  local dir="$1" label="$2"
  shift 2
  cmake -S . -B "$dir" -DBROADSIDE_WERROR=ON -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_C_FLAGS_DEBUG=-g -O1" "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" -DBROADSIDE_BENCH=OFF "$@" \
    >/dev/null
  cmake --build "$dir" -j"$jobs" --target "tests_$label"
  if ! diff <(test_names build "$label") <(test_names "$dir" "$label"); then
    echo "the $dir build lacks the $label tests above (< lines)" >&2
    exit 1
  fi
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" -L "$label"
}
test_names() {  # BUILD_DIR LABEL
  ctest --test-dir "$1" -N -L "$2" | sed -n 's/^ *Test *#[0-9]*: //p' | sort
}

part "address and undefined-behaviour sanitizers"
sanitizer_tests build-asan sanitize -DBROADSIDE_SANITIZE=address,undefined

part "thread sanitizer"
sanitizer_tests build-tsan threads -DBROADSIDE_SANITIZE=thread -DBROADSIDE_SDL=OFF

part "fuzzing (the input script and the PNG loader, ${BROADSIDE_FUZZ_SECONDS:-30} s each)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DBROADSIDE_FUZZ=ON \
  -DBROADSIDE_SANITIZE=address,undefined -DBROADSIDE_FUZZ_SECONDS="${BROADSIDE_FUZZ_SECONDS:-30}" \
  -DBROADSIDE_TESTS=OFF -DBROADSIDE_BENCH=OFF -DBROADSIDE_SDL=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_script fuzz_png
ctest --test-dir build-fuzz --output-on-failure -j"$jobs" -L fuzz

part "Debian package: build, lintian, install, play, purge"
scripts/deb-test.sh build/tests/platform/x11_window

part "web version"
BROADSIDE_HEADLESS=build/source/flow/broadside-headless scripts/web-test.sh
part ""
echo "-- all: $SECONDS s"
