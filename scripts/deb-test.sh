#!/usr/bin/env bash
# The Debian package, as root on Debian 12: built from a clean clone of the committed tree
# with dpkg-buildpackage, checked by lintian, installed with apt-get, its files listed, the
# installed game run without a display and in a window on a private X server until a
# close request, then purged, leaving nothing of it on disk.
#
#   scripts/deb-test.sh X11_WINDOW
#
# X11_WINDOW: the normal build's tests/platform/x11_window, which sends the close request.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_missing "${BUILD_PACKAGES[@]}" "${DEB_PACKAGES[@]}" xvfb xdotool xauth
x11_window="$(realpath "$1")"
version="$(sed -n 's/^project(broadside VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)"
deb="broadside_${version}_$(dpkg --print-architecture).deb"
work="$(mktemp -d)"
# The package is built from a fresh clone in one fixed folder per machine, one run at a
# time: the build's folder is written into its compiler flags, so only a fixed one lets the
# compiler cache (see scripts/packages.sh) serve the next run.
build="${XDG_CACHE_HOME:-$HOME/.cache}/broadside/deb-build"
mkdir -p "$build"
exec 9>"$build.lock"
flock 9
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  apt-get purge -y -qq broadside >/dev/null 2>&1 || true
  rm -rf "$work" "$build"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$build" && mkdir "$build"
git clone -q . "$build/broadside"
(cd "$build/broadside" && dpkg-buildpackage -us -uc -b) >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log" >&2; fail "dpkg-buildpackage"; }
[ -f "$build/$deb" ] || fail "no $deb built"
mv "$build/$deb" "$work/"
lintian --fail-on error,warning --display-info "$work/$deb" || fail "lintian"
echo "$deb: installed size $(dpkg-deb -f "$work/$deb" Installed-Size) KiB"

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$work/$deb" >/dev/null || fail "apt-get install"
dpkg -L broadside >"$work/files"
for f in /usr/games/broadside /usr/share/applications/org.broadside.broadside.desktop \
         /usr/share/metainfo/org.broadside.broadside.metainfo.xml \
         /usr/share/man/man6/broadside.6.gz \
         /usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/org.broadside.broadside.png; do
  grep -qx "$f" "$work/files" || fail "dpkg -L broadside lists no $f"
  [ -s "$f" ] || fail "$f is not installed"
done

# Without a display: one line on stderr and status 1.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER /usr/games/broadside 2>"$work/err" >/dev/null || status=$?
[ "$status" = 1 ] && [ "$(wc -l <"$work/err")" = 1 ] ||
  fail "without a display: status $status, stderr: $(cat "$work/err")"

# In a window: a few frames, then the window manager's close request ends it with status 0.
. tests/platform/xvfb_session.sh
xvfb_start
/usr/games/broadside >/dev/null 2>"$work/err" &
pid=$!
wid="$(xvfb_wait_window Broadside 20)" || fail "no window named Broadside"
"$x11_window" close "$wid" || fail "cannot send the close request"
for i in $(seq 200); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "closing the window: status $status, stderr: $(cat "$work/err")"
xvfb_stop

# Purged: the package is gone and so is every file and folder it alone had.
while read -r f; do [ -d "$f" ] || echo "$f"; done <"$work/files" >"$work/installed"
apt-get purge -y -qq broadside >/dev/null || fail "apt-get purge"
! dpkg -s broadside >/dev/null 2>&1 || fail "still known to dpkg after the purge"
while read -r f; do
  [ -e "$f" ] || [ -L "$f" ] && fail "$f is left after the purge"
done <"$work/installed"
[ ! -e /usr/share/doc/broadside ] || fail "/usr/share/doc/broadside is left after the purge"
echo "ok: $deb built, lintian clean, installed, played, closed and purged"
