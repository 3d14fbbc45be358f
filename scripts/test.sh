#!/usr/bin/env bash
# Installs what is needed, builds the test programs with the sanitizers and runs every test once:
# a test that fails is a fault to mend, never a run to repeat.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/check-deps.sh

BUILD_DIR=${VELMORIN_TEST_BUILD_DIR:-build-test}
CORES=$(nproc)
JOBS=${JOBS:-$CORES}
# A test spends much of its time waiting for its peers (program instances, stand-in servers) and
# its timers: two at a time per core keep the cores busy.
TEST_JOBS=${TEST_JOBS:-$((2 * CORES))}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORIN_SANITIZE=ON \
  -DVELMORIN_BUILD_TESTS=ON -DVELMORIN_BUILD_BENCH=ON
# Only what the tests run: the test programs, the program, the engine, the data, the stand-in
# servers, the duplicate-deal tool and the benchmarks, each run once briefly (the picture tools
# are built by a plain `cmake --build`).
cmake --build "$BUILD_DIR" -j "$JOBS" --target velmorin_tests
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$TEST_JOBS" --timeout 1800
