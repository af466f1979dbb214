#!/usr/bin/env bash
# Sets up, builds a release build and starts the game in its run folder.
set -eu
cd "$(dirname "$0")"
bash tools/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVZ_TESTS=OFF -DVZ_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
cd build/release/run
exec ../vuzizidu
