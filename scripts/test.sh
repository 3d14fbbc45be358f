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

# Clang builds the sanitizer build about four times faster than GCC here (in processor time),
# with the same sanitizers; CC=gcc CXX=g++ builds it with GCC. The program itself (scripts/run.sh)
# is built by the system's default compiler.
CC=${CC:-clang}
CXX=${CXX:-clang++}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORIN_SANITIZE=ON \
  -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" \
  -DVELMORIN_BUILD_TESTS=ON -DVELMORIN_BUILD_BENCH=ON
# Only what the tests run: the test programs, the program, the engine, the data, the stand-in
# servers, the duplicate-deal tool and the benchmarks, each run once briefly (the picture tools
# are built by a plain `cmake --build`).
cmake --build "$BUILD_DIR" -j "$JOBS" --target velmorin_tests
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$TEST_JOBS" --timeout 1800
