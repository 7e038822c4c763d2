#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test.
#   bash tools/test.sh             release build in build/
#   bash tools/test.sh --sanitize  AddressSanitizer + UBSan build in build-sanitize/
#   bash tools/test.sh --i386      32-bit x86 build in build-i386/ (no benchmarks)
# JOBS sets the parallel jobs (all CPUs when unset).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
dir=build
args=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  args=(-DCMAKE_BUILD_TYPE=Debug -DQUILLMOOR_SANITIZE=ON -DQUILLMOOR_BENCHMARKS=OFF)
elif [ "${1:-}" = "--i386" ]; then
  dir=build-i386
  args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/i386.cmake" -DQUILLMOOR_BENCHMARKS=OFF)
fi
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$dir" -G Ninja "${args[@]}"
cmake --build "$dir" -j "$jobs"
ctest --test-dir "$dir" --output-on-failure -j "$jobs"
