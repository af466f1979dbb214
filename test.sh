#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -eu
cd "$(dirname "$0")"
bash tools/setup.sh
# clang brings libFuzzer, so the fuzz targets are built and run too.
if command -v clang++ >/dev/null 2>&1; then
  export CC=clang CXX=clang++
fi
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVZ_SANITIZE=ON >/dev/null
cmake --build build/test -j"$(nproc)"
cd build/test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --output-on-failure -j"$(nproc)"
