#!/usr/bin/env bash
# Measures the test command's build from scratch: configures a new build folder as scripts/test.sh
# does, with the compiler cache off, builds `velmorin_tests` pinned to the given cores, and records
# the processor time (user + system) of every compile, link and generator step, since on a shared
# machine wall times say more about the neighbours than about the build. Then prints where the
# time went (scripts/build-times.sh).
#
#   scripts/measure-build.sh BUILD_DIR [CORES [JOBS]] [-- CMAKE_OPTION...]
#       BUILD_DIR  must not exist yet; CORES default 0,1 (taskset -c); JOBS default 2
#
# BUILD_DIR/steps-cpu.log holds one line per step ("user system output"), BUILD_DIR/build-time.txt
# the whole build's wall, user and system times. TARGET builds another target than velmorin_tests.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${1:?usage: scripts/measure-build.sh BUILD_DIR [CORES [JOBS]] [-- CMAKE_OPTION...]}
shift
CORES=0,1
JOBS=2
if [ $# -gt 0 ] && [ "$1" != "--" ]; then CORES=$1; shift; fi
if [ $# -gt 0 ] && [ "$1" != "--" ]; then JOBS=$1; shift; fi
[ $# -gt 0 ] && [ "$1" = "--" ] && shift
[ -e "$BUILD_DIR" ] && { echo "$BUILD_DIR exists: the measure needs a clean build folder" >&2; exit 1; }
command -v /usr/bin/time >/dev/null || { echo "GNU time (/usr/bin/time) is missing" >&2; exit 1; }

mkdir -p "$BUILD_DIR"
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
export VELMORIN_CPU_LOG=$BUILD_DIR/steps-cpu.log
: > "$VELMORIN_CPU_LOG"

# Every rule's command is started through this recorder (CMake's RULE_LAUNCH_* properties, set
# from a file CMake reads right after project()).
cat > "$BUILD_DIR/record-step.sh" <<'EOF'
#!/bin/sh
# Runs one build step under GNU time and appends "user system output" to $VELMORIN_CPU_LOG.
out=""
prev=""
for a in "$@"; do
  [ "$prev" = "-o" ] && out=$a
  prev=$a
done
[ -n "$out" ] || out="custom: $(echo "$*" | cut -c1-150 | tr '%' '_')"
exec /usr/bin/time -a -o "$VELMORIN_CPU_LOG" -f "%U %S $out" "$@"
EOF
chmod +x "$BUILD_DIR/record-step.sh"
cat > "$BUILD_DIR/record-step.cmake" <<EOF
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "$BUILD_DIR/record-step.sh")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "$BUILD_DIR/record-step.sh")
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "$BUILD_DIR/record-step.sh")
EOF

export CCACHE_DISABLE=1
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORIN_SANITIZE=ON \
  -DVELMORIN_BUILD_TESTS=ON -DVELMORIN_BUILD_BENCH=ON \
  -DCMAKE_PROJECT_INCLUDE="$BUILD_DIR/record-step.cmake" "$@" > "$BUILD_DIR/configure.log"
: > "$VELMORIN_CPU_LOG"
echo "building in $BUILD_DIR on cores $CORES, $JOBS jobs; load: $(cut -d' ' -f1-3 /proc/loadavg)"
/usr/bin/time -f '%e s wall, %U s user, %S s system' -o "$BUILD_DIR/build-time.txt" \
  taskset -c "$CORES" cmake --build "$BUILD_DIR" -j "$JOBS" --target "${TARGET:-velmorin_tests}" > "$BUILD_DIR/build.log"
echo "built; load: $(cut -d' ' -f1-3 /proc/loadavg)"
cat "$BUILD_DIR/build-time.txt"
scripts/build-times.sh "$BUILD_DIR"
