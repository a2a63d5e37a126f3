#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and configures and builds the
# release tree in build/. Sourced by run.sh, test.sh and bench.sh.
set -euo pipefail

wf_packages=(cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev libpng-dev qt6-base-dev libqt6svg6
  libegl-dev libgl-dev libegl-mesa0 libopenmpt-dev libsdl2-dev xz-utils libavcodec-dev libavformat-dev libswscale-dev libavutil-dev libgl1-mesa-dri xvfb xauth xdotool x11-utils)

wf_install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  ((${#missing[@]} == 0)) && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

wf_build() {
  wf_install_missing "${wf_packages[@]}"
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build
}
