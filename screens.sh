#!/usr/bin/env bash
# Sets up and builds the game and its data as test.sh does, then walks the real
# game through every screen: one picture each and sheet.png in build/test/screens.
set -eu
cd "$(dirname "$0")"
bash tools/configure-test.sh
cmake --build build/test -j"$(nproc)" --target screens
