#!/usr/bin/env bash
# Installs every Debian package Tamblorin needs to build, test and run.
# Quick when everything is already present: apt is only called for what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-pdf-dev
  qt6-image-formats-plugins qt6-translations-l10n qt6-qpa-plugins
  libgl-dev libxkbcommon-dev
  libmagick++-dev libopenjp2-7-dev
  libdeflate-dev libpng-dev zlib1g-dev
  libssl-dev openssl
  libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth xdotool libxcb1-dev
  desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
