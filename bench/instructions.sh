#!/usr/bin/env bash
# Instructions per deal of the deal benchmarks, counted by callgrind: unlike times on a shared
# machine the counts are the same from run to run, so two builds compare to the instruction.
#
#   bench/instructions.sh [build dir]        (default build-rel: a Release build with benchmarks)
#
# Each benchmark runs twice under callgrind with a fixed number of iterations (the deals are the
# same seeded sequence every time); the difference of the two totals divided by the difference of
# the counts is the cost of one deal, start-up and first-use costs left out. The engine's full
# replay (engine_bench) is printed too, as a control that the program's changes do not touch.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-build-rel}
CLIENT=$BUILD/bin/client_bench
ENGINE=$BUILD/bin/engine_bench
for p in "$CLIENT" "$ENGINE"; do
  [[ -x $p ]] || { echo "missing $p: cmake --build $BUILD --target client_bench engine_bench velmorin64" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "valgrind is missing (apt-get install valgrind)" >&2; exit 1; }

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Total instructions of one run: program, exact benchmark name, iterations.
total() {
  local sortie=$TMP/callgrind.out
  rm -f "$sortie"
  if ! VELMORIN_BENCH_ITERATIONS=$3 QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$sortie" \
      "$1" --benchmark_filter="^$2(/iterations:[0-9]+)?\$" >"$TMP/log" 2>&1; then
    echo "failed: $1 $2" >&2
    cat "$TMP/log" >&2
    return 1
  fi
  if grep -q "error_message" "$TMP/log" || ! grep -q "^$2/iterations:$3 " "$TMP/log"; then
    echo "did not run: $1 $2" >&2
    cat "$TMP/log" >&2
    return 1
  fi
  awk '/^(summary|totals):/ { print $2; exit }' "$sortie"
}

# Instructions per iteration of one benchmark, between n1 and n2 iterations.
par_iteration() {
  local a b
  a=$(total "$1" "$2" "$3") || return 1
  b=$(total "$1" "$2" "$4") || return 1
  echo $(((b - a) / ($4 - $3)))
}

# Deals are cheap but for the engine's, which replays the deal at every card it plays.
N1=${N1:-4}
N2=${N2:-24}
M1=${M1:-2}
M2=${M2:-8}

ligne() {
  local titre=$1 n1=$2 n2=$3
  shift 3
  local n
  printf '%-12s' "$titre"
  for b in "$@"; do
    n=$(par_iteration "$CLIENT" "$b" "$n1" "$n2") || exit 1
    printf ' %12s' "$n"
  done
  printf '\n'
}

echo "instructions per deal ($BUILD, no debug log)"
printf '%-12s %12s %12s %12s\n' seats 3 4 5
ligne scripted "$N1" "$N2" BM_DonneSansJournalJoueurs/3 BM_DonneSansJournal BM_DonneSansJournalJoueurs/5
ligne classic "$N1" "$N2" BM_DonneOrdinateursClassiques/3 BM_DonneQuatreOrdinateursClassiques \
  BM_DonneOrdinateursClassiques/5
ligne signalling "$N1" "$N2" BM_DonneOrdinateursSignalisation/3 BM_DonneOrdinateursSignalisation/4 \
  BM_DonneOrdinateursSignalisation/5
ligne engine "$M1" "$M2" BM_DonneOrdinateursMoteur/3 BM_DonneOrdinateursMoteur/4 BM_DonneOrdinateursMoteur/5
controle=$(par_iteration "$ENGINE" BM_RejeuComplet 64 320) || exit 1
printf 'engine full replay (engine_bench BM_RejeuComplet): %s instructions\n' "$controle"
