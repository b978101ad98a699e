# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
set -euo pipefail

NUMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Qt Charts' CMake package needs Qt6OpenGL's, which Debian ships apart in libqt6opengl6-dev.
# libglvnd-core-dev brings libglvnd.pc, the version the about box names.
# man-db checks the manual page (man --warnings).
# libboost-dev: the tests' 50-digit reference (Boost.Multiprecision, header-only).
NUMORA_PACKAGES=(ca-certificates cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev
  python3 qt6-base-dev libgl-dev libglvnd-core-dev libxkbcommon-dev xvfb xauth fonts-dejavu-core
  pkgconf qtkeychain-qt6-dev openssl poppler-utils desktop-file-utils appstream qt6-charts-dev
  qt6-svg-dev libqt6opengl6-dev libfontconfig-dev dbus-daemon man-db libboost-dev)

numora_install_packages() {
  numora_install_missing "${NUMORA_PACKAGES[@]}" "$@"
}

# numora_install_missing PACKAGE...: installs those of the Debian packages that are missing.
numora_install_missing() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# numora_build BUILD_DIR [cmake options...]
numora_build() {
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    # A compiler cache, where the machine has one, makes a rebuild in a fresh clone quick.
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
    cmake -S "$NUMORA_ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@"
  fi
  cmake --build "$dir" -j2
}
