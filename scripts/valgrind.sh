#!/usr/bin/env bash
# Runs the GUI, network and lobby test programs once under valgrind's memcheck, on a release
# build with debug information and no sanitizers, and fails on any invalid read or write, use of
# uninitialised memory or bad free in them. Leaks are left to the sanitizer build (LeakSanitizer).
#
#   scripts/valgrind.sh [PROGRAM...]     default: app_tests net_tests lobby_tests, and the
#                                         table-protocol suites of players_tests
#
# The programs run side by side, JOBS at a time (default: the number of cores). Each writes its
# test output and valgrind's report to $BUILD_DIR/valgrind/<program>.{out,vg}. GTEST_FILTER
# narrows the tests; VALGRIND_OPTIONS adds options (--track-origins=yes to find where an
# uninitialised value comes from). scripts/valgrind.supp holds the Qt and system noise only.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh valgrind

BUILD_DIR=${VELMORIN_VALGRIND_BUILD_DIR:-build-rel}
JOBS=${JOBS:-$(nproc)}
PROGRAMMES=("$@")
[ ${#PROGRAMMES[@]} -gt 0 ] || PROGRAMMES=(app_tests net_tests lobby_tests players_tests)
# The computer players' own suites play thousands of deals, too long under valgrind; the table
# protocol's suites that play through them are run.
declare -A FILTRE=([players_tests]="Fuzz.*:FuzzDispatch.*:CoupsDistants.*")

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORIN_SANITIZE=OFF \
  -DVELMORIN_BUILD_TESTS=ON -DVELMORIN_BUILD_BENCH=OFF
cmake --build "$BUILD_DIR" -j "$JOBS" --target "${PROGRAMMES[@]}"

SORTIE="$BUILD_DIR/valgrind"
mkdir -p "$SORTIE"
# Qt compiles regular expressions to machine code that valgrind cannot follow: interpreted, they
# say nothing false.
export QT_QPA_PLATFORM=offscreen QT_ENABLE_REGEXP_JIT=0

# Valgrind runs one thread at a time. The tests wait by running the event loop without pause, and
# under the default lock such a thread can take it back again and again while the network thread
# the test waits for gets none: fair scheduling hands it round.
lance() {
  local p=$1 filtre=${GTEST_FILTER:-${FILTRE[$1]:-}}
  valgrind --tool=memcheck --fair-sched=try --leak-check=no --error-exitcode=99 --num-callers=40 \
    --suppressions=scripts/valgrind.supp --gen-suppressions=all ${VALGRIND_OPTIONS:-} \
    --log-file="$SORTIE/$p.vg" "$BUILD_DIR/bin/$p" ${filtre:+--gtest_filter="$filtre"} \
    >"$SORTIE/$p.out" 2>&1 && echo 0 >"$SORTIE/$p.rc" || echo $? >"$SORTIE/$p.rc"
}

for p in "${PROGRAMMES[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  echo "valgrind: $p"
  rm -f "$SORTIE/$p.rc"
  lance "$p" &
done
wait

echec=0
for p in "${PROGRAMMES[@]}"; do
  rc=$(cat "$SORTIE/$p.rc" 2>/dev/null || echo 1)
  erreurs=$(grep -E '== ERROR SUMMARY:' "$SORTIE/$p.vg" | tail -1 | sed 's/.*ERROR SUMMARY: \([0-9]*\).*/\1/')
  if [ "$rc" -eq 99 ] || [ "${erreurs:-0}" != 0 ]; then
    echo "valgrind: $p: ${erreurs:-?} errors, see $SORTIE/$p.vg"
    echec=1
  elif [ "$rc" -ne 0 ]; then
    echo "valgrind: $p: the tests failed (exit $rc), see $SORTIE/$p.out"
    echec=1
  else
    echo "valgrind: $p: clean"
  fi
done
exit $echec
