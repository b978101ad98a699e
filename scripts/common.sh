# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
set -euo pipefail

NUMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Qt Charts' CMake package needs Qt6OpenGL's, which Debian ships apart in libqt6opengl6-dev.
NUMORA_PACKAGES=(ca-certificates cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev
  python3 qt6-base-dev libgl-dev libxkbcommon-dev xvfb xauth fonts-dejavu-core pkgconf
  qtkeychain-qt6-dev openssl poppler-utils desktop-file-utils appstream qt6-charts-dev
  qt6-svg-dev libqt6opengl6-dev libfontconfig-dev dbus-daemon)

numora_install_packages() {
  local missing=()
  for p in "${NUMORA_PACKAGES[@]}" "$@"; do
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
    cmake -S "$NUMORA_ROOT" -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" -j2
}
