#!/usr/bin/env bash
# Installs every Debian 12 package that the build, the tests, the benchmarks, the fuzzers (clang) and
# the client need.
# Idempotent: packages already present are left alone, and apt is only asked when one is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache mold lld-16 pkg-config python3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-multimedia-dev qt6-webengine-dev
  qt6-svg-dev qt6-image-formats-plugins
  gstreamer1.0-plugins-good gstreamer1.0-plugins-base gstreamer1.0-tools pulseaudio
  libcpp-httplib-dev libmp3lame-dev libssl-dev openssl libsqlite3-dev sqlite3 libfreetype-dev libpng-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs curl
  fonts-wqy-microhei fonts-dejavu-core xvfb xauth
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
