# Sourced by the set-up commands: installs the Debian packages that are missing.
# Run as root on Debian 12 (apt-get); packages already present are left alone.

install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# What the game needs to build and run.
BUILD_PACKAGES=(build-essential cmake pkg-config libpng-dev zlib1g-dev libvorbisidec-dev
                libsdl2-dev libpixman-1-dev)
# What the tests, benchmarks, tools and the real-window test need on top. PipeWire's client
# library and D-Bus's X11 launcher are there as on an ordinary desktop: without a PipeWire
# server the first spoke up on stderr at every start, and without a session bus the second
# started one that outlived the game; the window tests run beside them.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libcairo2-dev libvorbis-dev fonts-dejavu-core
               xvfb xdotool xauth libxdamage-dev imagemagick openbox desktop-file-utils
               appstream clang libclang-rt-14-dev ccache libpipewire-0.3-0 dbus-x11)
# What the web version needs to build (scripts/web-build.sh) and to test in a browser.
WEB_PACKAGES=(emscripten cmake pkg-config xz-utils bzip2)
WEB_TEST_PACKAGES=(chromium chromium-driver)
# What building and testing the Debian package needs (scripts/deb-test.sh).
DEB_PACKAGES=(debhelper dpkg-dev lintian git)

# The compilers' cache for the builds these scripts make, kept outside the clone like the
# web libraries: ${XDG_CACHE_HOME:-~/.cache}/broadside/ccache (or CCACHE_DIR if set). Paths
# inside the clone are hashed relative to it and the build folder is left out of the hash,
# so another clean clone on the same machine compiles only what differs. Every CMake build
# started after this call goes through it (CMake reads the launchers from the environment).
# Clearing it: ccache -C, or remove the folder.
use_compiler_cache() {  # CLONE_ROOT
  command -v ccache >/dev/null || return 0
  export CCACHE_DIR="${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/broadside/ccache}"
  export CCACHE_BASEDIR="$1"
  export CCACHE_NOHASHDIR=1
  export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
}
