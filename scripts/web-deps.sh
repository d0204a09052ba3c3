#!/usr/bin/env bash
# Builds the C libraries the web version links (zlib, libogg and the integer Ogg Vorbis
# decoder) as WebAssembly static libraries, from Debian's source packages, once per machine.
# (The web version composes its frames with the game's own compositor, not pixman, and
# decodes its PNG files with the kit's own decoder over zlib, not libpng.)
#
#   scripts/web-deps.sh LINK
#
# The libraries live in a cache outside the clone, one folder per key:
# ${XDG_CACHE_HOME:-~/.cache}/broadside/web-deps/KEY, with lib/*.a, include/ and
# lib/pkgconfig/*.pc. The key is a hash of this script and of the emcc version, so any clone
# on the machine with the same script and toolchain reuses the folder, and a change of
# either builds a new one. LINK becomes a symbolic link to that folder. Sources are fetched
# with apt-get source (a deb-src entry is added when apt has none) into a scratch folder that
# is removed once the libraries are in place; nothing of them enters the repository. Needs
# emcc on the PATH; fetching needs root. Clearing the cache: remove
# ${XDG_CACHE_HOME:-~/.cache}/broadside/web-deps.
set -euo pipefail

link="${1:?usage: web-deps.sh LINK}"
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/packages.sh"
if ! command -v emcc >/dev/null; then
  echo "web-deps: emcc not found (Debian package emscripten)" >&2
  exit 1
fi
key="$( (cat "$here/web-deps.sh"; emcc --version | sed -n 1p) | sha256sum | cut -c1-16)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/broadside/web-deps"
final="$cache/$key"
use_cache() {
  mkdir -p "$(dirname "$link")"
  # A folder left there by an older layout of the build gives way to the link.
  [ -L "$link" ] || rm -rf "$link"
  ln -sfn "$final" "$link"
}
if [ -f "$final/.complete" ]; then
  echo "web-deps: cached in $final"
  use_cache
  exit 0
fi

# Built in a scratch folder beside the final one and moved into place whole at the end, so
# an interrupted build leaves nothing half-made and two clones building at once do not mix.
mkdir -p "$cache"
out="$(mktemp -d "$cache/.build-$key.XXXXXX")"
trap 'rm -rf "$out"' EXIT
src="$out/src"

# Source package name, version (empty: whatever apt offers), upstream tarball prefix.
packages=(
  "zlib 1:1.2.13.dfsg-1 zlib_"
  "libogg 1.3.5-3 libogg_"
  "libvorbisidec 1.2.1+git20180316-7 libvorbisidec_"
)

have_source_index() {
  local listing
  listing="$(apt-cache showsrc zlib 2>/dev/null || true)"
  [[ "$listing" == *"Package: zlib"* ]]
}

add_source_index() {
  local list=/etc/apt/sources.list.d/broadside-src.sources as_root
  root_command "adding a deb-src entry for Debian's source packages ($list)" || exit 1
  echo "web-deps: adding a deb-src entry for Debian's source packages${as_root[0]:+ through sudo}"
  local suites_main suites_sec
  suites_main="$(. /etc/os-release && echo "$VERSION_CODENAME $VERSION_CODENAME-updates")"
  suites_sec="$(. /etc/os-release && echo "$VERSION_CODENAME-security")"
  "${as_root[@]}" tee "$list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suites_main
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suites_sec
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt_get_waiting update -qq
}

# Downloads one source package's files into $src. The Debian patch archive is not needed
# (the upstream tarball is enough) and is sometimes missing from the mirror, so apt's
# complaint about it is ignored as long as the upstream tarball arrived.
fetch() {
  local name="$1" version="$2" prefix="$3"
  if ls "$src/$prefix"*.orig.tar.* >/dev/null 2>&1; then
    return
  fi
  (cd "$src" && apt-get source --download-only "$name=$version" >/dev/null 2>&1) ||
    (cd "$src" && apt-get source --download-only "$name" >/dev/null 2>&1) || true
  if ! ls "$src/$prefix"*.orig.tar.* >/dev/null 2>&1; then
    echo "web-deps: could not download the source of $name" >&2
    exit 1
  fi
}

# Unpacks one upstream tarball into a fresh folder and prints that folder.
unpack() {
  local prefix="$1" tarball dir
  tarball="$(ls "$src/$prefix"*.orig.tar.* | head -n1)"
  dir="$src/tree-${prefix%_}"
  rm -rf "$dir"
  mkdir -p "$dir"
  tar -xf "$tarball" -C "$dir" --strip-components=1
  echo "$dir"
}

cflags=(-Oz -w)
jobs="$(nproc)"
objs=()
# Compiles the given C files (paths relative to the current folder) into $out/obj/NAME,
# one emcc per core; the flags for this library are in the array extra.
compile() {
  local name="$1"
  shift
  local f
  mkdir -p "$out/obj/$name"
  objs=()
  for f in "$@"; do
    objs+=("$out/obj/$name/$(basename "${f%.c}").o")
  done
  printf '%s\n' "$@" |
    xargs -P "$jobs" -I{} sh -c 'f="$1"; shift; b="${f##*/}"; exec "$@" -c "$f" -o "'"$out/obj/$name"'/${b%.c}.o"' \
      sh {} emcc "${cflags[@]}" "${extra[@]}"
}
archive() {
  local name="$1"
  rm -f "$out/lib/$name.a"
  emar rcs "$out/lib/$name.a" "${objs[@]}"
}
pcfile() {
  local name="$1" lib="$2" version="$3" requires="${4:-}"
  cat >"$out/lib/pkgconfig/$name.pc" <<EOF
prefix=$final
includedir=\${prefix}/include
libdir=\${prefix}/lib
Name: $name
Description: $name built for WebAssembly
Version: $version
Requires: $requires
Cflags: -I\${includedir}
Libs: -L\${libdir} -l${lib#lib}
EOF
}

mkdir -p "$src" "$out/lib/pkgconfig" "$out/include"
have_source_index || add_source_index
for p in "${packages[@]}"; do
  # shellcheck disable=SC2086
  fetch $p
done

echo "web-deps: building zlib, libogg and the Vorbis decoder with emcc"

# zlib: only its C files; zconf.h ships ready. Its CRC-32 tables and inflate's fixed Huffman
# tables are computed on first use instead of being carried in the program's data (zlib's own
# DYNAMIC_CRC_TABLE and BUILDFIXED): the download is 5.8 KB smaller after gzip for a little
# more code, and making them costs about 0.1 ms, once. The program runs its threads as
# fibers on one core, so zlib's first-use set-up has no race to guard against.
dir="$(unpack zlib_)"
(
  cd "$dir"
  extra=(-DDYNAMIC_CRC_TABLE -DBUILDFIXED)
  compile z adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c \
    infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
  archive libz
  cp zlib.h zconf.h "$out/include/"
)
pcfile zlib libz 1.2.13

# libogg: its type header is written here instead of by configure.
dir="$(unpack libogg_)"
(
  cd "$dir"
  cat >include/ogg/config_types.h <<'EOF'
#ifndef __CONFIG_TYPES_H__
#define __CONFIG_TYPES_H__
#include <stdint.h>
typedef int16_t ogg_int16_t;
typedef uint16_t ogg_uint16_t;
typedef int32_t ogg_int32_t;
typedef uint32_t ogg_uint32_t;
typedef int64_t ogg_int64_t;
typedef uint64_t ogg_uint64_t;
#endif
EOF
  # Its page checksum's lookup tables (8 KB that gzip cannot shrink, in the clips' decoder
  # module the page downloads) are computed on the first checksum instead, by the same rule
  # as the tables it ships; the web tests decode every clip, each page's checksum checked.
  cat >src/crctable.h <<'EOF'
static ogg_uint32_t crc_lookup[8][256];
static void crc_lookup_fill(void){
  int i, j;
  for (i = 0; i < 256; i++){
    ogg_uint32_t crc = (ogg_uint32_t)i << 24;
    for (j = 0; j < 8; j++)
      crc = (crc << 1) ^ ((crc & 0x80000000u) ? 0x04c11db7u : 0);
    crc_lookup[0][i] = crc;
  }
  for (i = 0; i < 256; i++)
    for (j = 1; j < 8; j++)
      crc_lookup[j][i] = crc_lookup[0][crc_lookup[j - 1][i] >> 24] ^ (crc_lookup[j - 1][i] << 8);
}
EOF
  sed -i '/^static ogg_uint32_t _os_update_crc(/a\  if(!crc_lookup[0][1])crc_lookup_fill();' src/framing.c
  grep -q 'crc_lookup_fill();' src/framing.c || { echo "web-deps: libogg's checksum no longer as expected" >&2; exit 1; }
  extra=(-Iinclude)
  compile ogg src/bitwise.c src/framing.c
  archive libogg
  mkdir -p "$out/include/ogg"
  cp include/ogg/ogg.h include/ogg/os_types.h include/ogg/config_types.h "$out/include/ogg/"
)
pcfile ogg libogg 1.3.5

# The integer Vorbis decoder, over libogg; headers under tremor/ as Debian installs them.
dir="$(unpack libvorbisidec_)"
(
  cd "$dir"
  extra=(-I. -I"$out/include")
  compile vorbisidec block.c codebook.c floor0.c floor1.c info.c mapping0.c mdct.c \
    registry.c res012.c sharedbook.c synthesis.c vorbisfile.c window.c
  archive libvorbisidec
  mkdir -p "$out/include/tremor"
  cp ivorbiscodec.h ivorbisfile.h config_types.h "$out/include/tremor/"
)
pcfile vorbisidec libvorbisidec 1.2.1 ogg

rm -rf "$src" "$out/obj"
touch "$out/.complete"
chmod 755 "$out"
# Another clone may have finished the same key meanwhile: then its folder stays.
mv -T "$out" "$final" 2>/dev/null || true
echo "web-deps: done ($final)"
use_cache
