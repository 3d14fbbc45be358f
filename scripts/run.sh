#!/usr/bin/env bash
# Installs what is needed, builds the program and the engine, and starts Velmorin.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/check-deps.sh

BUILD_DIR=${VELMORIN_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVELMORIN_BUILD_TESTS=OFF -DVELMORIN_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$(nproc)"

scripts/check-deps.sh --run "$BUILD_DIR/bin/velmorin"
exec "$BUILD_DIR/bin/velmorin" "$@"
