#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need.
# Sourced by run.sh and test.sh; does nothing when everything is present.
VZ_PACKAGES="build-essential cmake pkg-config clang libclang-rt-14-dev \
libsdl2-dev libsdl2-mixer-dev zlib1g-dev libjpeg62-turbo-dev \
libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev \
libcairo2-dev libfreetype-dev libgif-dev fonts-dejavu-core fonts-tlwg-loma-ttf \
xvfb xdotool"

vz_missing=""
for p in $VZ_PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    vz_missing="$vz_missing $p"
  fi
done

if [ -n "$vz_missing" ]; then
  if [ "$(id -u)" = "0" ]; then
    echo "Installing:$vz_missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq || exit 1
    apt-get install -y -qq --no-install-recommends $vz_missing || exit 1
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get install -y$vz_missing"
    exit 1
  fi
fi
