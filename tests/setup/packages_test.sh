#!/usr/bin/env bash
# The set-up scripts' install step (install_missing in scripts/packages.sh) against stand-ins
# for dpkg-query, apt-get, id and sudo: only missing packages are installed; another package
# manager's lock is waited for; as a normal user only apt-get goes through sudo, and without
# sudo one line says what to do.
#
# usage: packages_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- apt-get calls:" >&2
  cat "$work/calls" >&2 2>/dev/null || true
  exit 1
}

# The stand-ins, the only commands on the PATH besides a few plain tools. dpkg-query knows
# the packages listed in $work/installed; apt-get fails as a held lock while $work/lock
# exists, and notes each call with whether it ran as root; sudo makes its command root.
bin="$work/bin"
mkdir -p "$bin"
for tool in grep env sleep cat; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
cat >"$bin/dpkg-query" <<STUB
#!/bin/bash
grep -qx "\${@: -1}" "$work/installed" && echo "install ok installed"
STUB
cat >"$bin/id" <<STUB
#!/bin/bash
echo "\${STUB_ROOT:-\$STUB_UID}"
STUB
cat >"$bin/sudo" <<STUB
#!/bin/bash
STUB_ROOT=0 exec "\$@"
STUB
cat >"$bin/apt-get" <<STUB
#!/bin/bash
echo "apt-get as \$(id) LC_ALL=\$LC_ALL: \$*" >>"$work/calls"
if [ -e "$work/lock" ]; then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 99 (unattended-upgr)" >&2
  exit 100
fi
[ -e "$work/broken" ] && { echo "E: Unable to locate package \${@: -1}" >&2; exit 100; }
exit 0
STUB
chmod +x "$bin"/*

# Runs install_missing PACKAGE... as user STUB_UID with the stand-ins; its output in
# $work/out, its status in $status.
run() {
  : >"$work/calls"
  status=0
  env -i PATH="$bin" STUB_UID="$uid" "$BASH" -c \
    ". '$source_dir/scripts/packages.sh' && install_missing \"\$@\"" install "$@" \
    >"$work/out" 2>&1 || status=$?
}
calls() { grep -c . "$work/calls" || true; }

printf '%s\n' cmake zlib1g-dev >"$work/installed"

uid=0
run cmake zlib1g-dev
[ "$status" = 0 ] && [ "$(calls)" = 0 ] || fail "nothing missing: status $status"

# Root, another package manager holding the lock until the test lets go of it.
touch "$work/lock"
(run cmake libpng-dev; exit "$status") &
runner=$!
until grep -q . "$work/calls" 2>/dev/null; do
  kill -0 "$runner" 2>/dev/null || fail "install_missing ended while the lock was held"
  sleep 0.05
done
rm "$work/lock"
wait "$runner" || fail "install_missing failed once the lock was free: $(cat "$work/out")"
grep -q "^waiting up to 600 s for another package manager" "$work/out" ||
  fail "no line about the wait: $(cat "$work/out")"
grep -q "^installing: libpng-dev$" "$work/out" || fail "root: $(cat "$work/out")"
grep -q "^apt-get as 0 LC_ALL=C: install -y -qq --no-install-recommends libpng-dev$" "$work/calls" ||
  fail "root: libpng-dev alone was not installed"
echo "root: waited for the lock, installed only what was missing"

# A normal user with sudo: only apt-get runs as root.
uid=1000
run cmake libpng-dev
[ "$status" = 0 ] || fail "user with sudo: status $status: $(cat "$work/out")"
grep -q "^installing through sudo: libpng-dev$" "$work/out" || fail "user: $(cat "$work/out")"
[ "$(grep -c "^apt-get as 0 " "$work/calls")" = "$(calls)" ] && [ "$(calls)" = 2 ] ||
  fail "user with sudo: apt-get did not run as root, update then install"
echo "user: apt-get through sudo"

# Without sudo: one line naming the packages, status 1, no apt-get.
rm "$bin/sudo"
run cmake libpng-dev
[ "$status" = 1 ] && [ "$(calls)" = 0 ] && [ "$(grep -c . "$work/out")" = 1 ] &&
  grep -q "libpng-dev.*no sudo" "$work/out" || fail "user without sudo: status $status: $(cat "$work/out")"
echo "user without sudo: $(cat "$work/out")"

# Any other failure of apt-get ends it at once with apt-get's words.
uid=0
touch "$work/broken"
run libpng-dev
[ "$status" = 1 ] && grep -q "Unable to locate package" "$work/out" ||
  fail "apt-get failing: status $status: $(cat "$work/out")"
echo "ok"
