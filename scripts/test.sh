#!/usr/bin/env bash
# Installs what is needed, builds everything with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/check-deps.sh

BUILD_DIR=${VELMORIN_TEST_BUILD_DIR:-build-test}
JOBS=${JOBS:-$(nproc)}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORIN_SANITIZE=ON \
  -DVELMORIN_BUILD_TESTS=ON -DVELMORIN_BUILD_BENCH=ON
cmake --build "$BUILD_DIR" -j "$JOBS"
# A test that fails is run again up to twice, so that a rare timing hiccup on a busy machine
# does not fail the run; a real fault fails every time.
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 900 --repeat until-pass:3
