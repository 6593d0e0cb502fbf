#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libgtk-3-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libjpeg62-turbo-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  googletest libgtest-dev
  clang libclang-rt-14-dev
  ffmpeg
  xvfb xdotool imagemagick x11-utils x11-xserver-utils libx11-dev libxtst-dev
  metacity openbox twm
  locales  # the source of the pl_PL.UTF-8 locale, for the decimal-comma test run
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
