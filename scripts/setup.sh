# Shared by scripts/play, scripts/test and scripts/bench: installs what a
# fresh Debian 12 machine lacks, then configures and builds in build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BV_BUILD:-$ROOT/build}"

BV_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libgl1-mesa-dev libegl-dev libgl1-mesa-dri
  libpng-dev zlib1g-dev libogg-dev libvorbis-dev
  libcairo2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
  libgtest-dev libgmock-dev
  xvfb xdotool x11-xserver-utils x11-apps libx11-dev fonts-league-spartan
  clang libclang-rt-dev libasan8 libubsan1
)

bv_install_packages() {
  local missing=()
  for p in "${BV_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

bv_build() {
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release "$@"
  local jobs="${BV_JOBS:-$(nproc)}"
  [ "$jobs" -gt 8 ] && jobs=8
  cmake --build "$BUILD" -j "$jobs"
}
