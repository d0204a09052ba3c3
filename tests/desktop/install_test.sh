#!/usr/bin/env bash
# cmake --install into a scratch folder: the executable, the menu entry, the icons, the
# AppStream description and the man page land where a Linux desktop looks for them, the
# entry and the description name what is installed, the description and the man page carry
# the project's version, and the validators accept them without a remark, pedantic ones
# included.
#
# usage: install_test.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
id=org.broadside.broadside
dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
root="$dest/usr"
[ -x "$root/bin/broadside" ] || fail "no executable bin/broadside"
for f in share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/man/man6/broadside.6; do
  [ -s "$root/$f" ] || fail "missing $f"
done
# Each icon a PNG of its folder's size.
for size in 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || fail "missing the ${size} px icon"
  head -c 8 "$icon" | od -An -tx1 | tr -d ' \n' | grep -qx 89504e470d0a1a0a || fail "$icon is not a PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w $h" = "$size $size" ] || fail "the ${size} px icon is ${w}x${h}"
done
entry="$root/share/applications/$id.desktop"
grep -qx "Exec=broadside" "$entry" || fail "the entry does not start bin/broadside"
grep -qx "Icon=$id" "$entry" || fail "the entry does not name the installed icon"

metainfo="$root/share/metainfo/$id.metainfo.xml"
grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$metainfo" ||
  fail "the AppStream release entry is not version $version"
grep -q "^\.TH BROADSIDE 6 \"[0-9-]*\" \"Broadside $version\"" "$root/share/man/man6/broadside.6" ||
  fail "the man page is not dated or not of version $version"

# The man page renders without a warning.
if command -v groff >/dev/null; then
  warnings="$(groff -man -ww -z "$root/share/man/man6/broadside.6" 2>&1)"
  [ -z "$warnings" ] || fail "man page: $warnings"
fi

if ! command -v desktop-file-validate >/dev/null || ! command -v appstreamcli >/dev/null; then
  echo "desktop-file-validate or appstreamcli missing: files not validated"
  exit 77
fi
said="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $said"
[ -z "$said" ] || fail "desktop-file-validate: $said"
# Any remark, even a pedantic hint, counts as a failure. The tree check also finds the entry
# the description launches and its icon.
pedantic_clean() {
  local said
  said="$(appstreamcli "$@" --pedantic --strict --no-net 2>&1)" || fail "appstreamcli $1: $said"
  ! grep -q '^[EWIP]: ' <<<"$said" || fail "appstreamcli $1: $said"
}
pedantic_clean validate "$metainfo"
pedantic_clean validate-tree "$root"
echo "ok: installed and valid"
