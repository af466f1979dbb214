#!/usr/bin/env bash
# Installs what is missing and configures the sanitizer build in build/test,
# which test.sh and screens.sh build in.
set -eu
cd "$(dirname "$0")/.."
bash tools/setup.sh
# clang brings libFuzzer, so the fuzz targets are built and run too.
if command -v clang++ >/dev/null 2>&1; then
  export CC=clang CXX=clang++
fi
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZ_SANITIZE=ON >/dev/null
