# Sourced by the set-up commands: installs the Debian packages that are missing.
# Debian 12 (apt-get); packages already present are left alone. Run as root, or as a user
# who may use sudo: then only the steps that change the system go through sudo.

# How long apt-get waits for another package manager (a fresh desktop's unattended
# upgrades, say) to let go of the package lock, in seconds.
PACKAGE_LOCK_WAIT=600

# Sets the array as_root to what runs a command as root: nothing for root, sudo for a user
# who has it. Without sudo it says on stderr that WHAT needs root, and fails.
root_command() {  # WHAT
  as_root=()
  [ "$(id -u)" != 0 ] || return 0
  if ! command -v sudo >/dev/null; then
    echo "$1 needs root, and there is no sudo: run this again as root" >&2
    return 1
  fi
  as_root=(sudo)
}

# apt-get with these arguments, through "${as_root[@]}", trying again each second while
# another package manager holds the lock, for up to PACKAGE_LOCK_WAIT seconds.
apt_get_waiting() {
  local deadline=$((SECONDS + PACKAGE_LOCK_WAIT)) err waiting=
  until err="$("${as_root[@]}" env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>&1 >/dev/null)"; do
    if ! grep -q "Could not get lock\|Unable to lock\|Unable to acquire the dpkg frontend lock" <<<"$err" ||
       [ "$SECONDS" -ge "$deadline" ]; then
      echo "$err" >&2
      return 1
    fi
    [ -n "$waiting" ] || echo "waiting up to $PACKAGE_LOCK_WAIT s for another package manager to finish"
    waiting=1
    sleep 1
  done
}

install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  local as_root
  root_command "installing the missing Debian packages (apt-get install ${missing[*]})" || return 1
  echo "installing${as_root[0]:+ through sudo}: ${missing[*]}"
  apt_get_waiting update -qq &&
    apt_get_waiting install -y -qq --no-install-recommends "${missing[@]}"
}

# What the game needs to build and run.
BUILD_PACKAGES=(build-essential cmake pkg-config libpng-dev zlib1g-dev libvorbisidec-dev
                libsdl2-dev libwayland-dev libpixman-1-dev)
# What the tests, benchmarks, tools and the real-window test need on top. PipeWire's client
# library and D-Bus's X11 launcher are there as on an ordinary desktop: without a PipeWire
# server the first spoke up on stderr at every start, and without a session bus the second
# started one that outlived the game; the window tests run beside them. sway, wtype and
# grim make the Wayland window test's compositor, keyboard and screenshots; Weston's
# headless backend a compositor without a seat.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev libcairo2-dev libvorbis-dev fonts-dejavu-core
               xvfb xdotool xauth libxdamage-dev imagemagick openbox desktop-file-utils
               appstream clang libclang-rt-14-dev ccache libpipewire-0.3-0 dbus-x11
               sway wtype grim weston libzopfli-dev)
# What the web version needs to build (scripts/web-build.sh) and to test in a browser.
WEB_PACKAGES=(emscripten esbuild cmake pkg-config xz-utils bzip2)
WEB_TEST_PACKAGES=(chromium firefox-esr pulseaudio)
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
