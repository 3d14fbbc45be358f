#!/usr/bin/env bash
# Runs the table dispatcher's fuzz over seed after seed for a given time, on the host's side or
# the guest's (a guest, a tournament server's and a live server's client), and reports how many
# hostile lines were tried and which seeds failed. Not part of CI: the CI runs two seeds per side
# and the seeds that once failed (FuzzDispatch.parGraines, tests/players/test_fuzz.cpp).
#
#   scripts/fuzz-dispatch.sh DURATION hote|invite [FIRST_SEED]
#
# DURATION is in seconds, or with a suffix s, m or h (35m, 2h). Seeds run in batches of LOT
# (default 20) per process of the sanitizer build's players_tests (BUILD_DIR, default build-test; the
# README's test command builds it; PROGRAMME names another copy of it); LIGNES sets the hostile
# lines per seed (default: the test's own count). A failing seed's report (the seed and its last
# lines) is written to $SORTIE/<side>-<first seed>.log (default $BUILD_DIR/fuzz) and the run goes
# on with the next seed. A failing seed repeats on any machine:
#   VELMORIN_FUZZ_GRAINES=<seed> build-test/bin/players_tests --gtest_filter=FuzzDispatch.<test>
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 DURATION hote|invite [FIRST_SEED]" >&2
  exit 2
}
[ $# -ge 2 ] || usage
case "$1" in
  *h) duree=$((${1%h} * 3600)) ;;
  *m) duree=$((${1%m} * 60)) ;;
  *s) duree=${1%s} ;;
  *) duree=$1 ;;
esac
case "$2" in
  hote) test=FuzzDispatch.UnHoteAuMilieuDUneDonne ;;
  invite) test=FuzzDispatch.UnInviteEtUnClientDeServeur ;;
  *) usage ;;
esac
cote=$2
graine=${3:-$(( $(date +%s) % 1000000 * 1000 ))}
BUILD_DIR=${BUILD_DIR:-build-test}
LOT=${LOT:-20}
programme=${PROGRAMME:-$BUILD_DIR/bin/players_tests}
[ -x "$programme" ] || { echo "$programme is missing: build the target players_tests first" >&2; exit 2; }

SORTIE=${SORTIE:-$BUILD_DIR/fuzz}
mkdir -p "$SORTIE"
journal="$SORTIE/$cote-$graine.log"
: >"$journal"
export QT_QPA_PLATFORM=offscreen
[ -z "${LIGNES:-}" ] || export VELMORIN_FUZZ_LIGNES=$LIGNES

premiere=$graine
fin=$(( $(date +%s) + duree ))
lignes=0
graines=0
echecs=()
sortie=$(mktemp)
trap 'rm -f "$sortie"' EXIT
while [ "$(date +%s)" -lt "$fin" ]; do
  derniere=$((graine + LOT - 1))
  # (A run ended by a signal is told here, not by the shell.)
  rc=0
  { VELMORIN_FUZZ_GRAINES="$graine-$derniere" "$programme" --gtest_filter="$test" >"$sortie" 2>&1; } 2>/dev/null || rc=$?
  # Each seed that ran to its end prints "[fuzz] <side> graine N : L lignes, ...".
  faites=$(grep -E "^\[fuzz\] $cote graine [0-9]+ : " "$sortie" || true)
  if [ -n "$faites" ]; then
    lignes=$((lignes + $(echo "$faites" | awk '{ s += $6 } END { print s }')))
    graines=$((graines + $(echo "$faites" | wc -l)))
  fi
  if [ "$rc" -eq 0 ]; then
    graine=$((derniere + 1))
    continue
  fi
  # A run stops at its first failing seed: one that reports its failure, or one that ended the
  # program (an incoherent deal is fatal), the seed after the last that reported.
  echoue=$(echo "$faites" | grep -E ", echec$" | awk '{ print $4 }' || true)
  if [ -z "$echoue" ]; then
    echoue=$graine
    [ -z "$faites" ] || echoue=$(( $(echo "$faites" | tail -1 | awk '{ print $4 }') + 1 ))
    essayees=$(grep -Eo "^Fuzz $cote[^,]*, graine $echoue, [0-9]+ lignes" "$sortie" | tail -1 | awk '{ print $(NF-1) }' || true)
    lignes=$((lignes + ${essayees:-0}))
    graines=$((graines + 1))
  fi
  echecs+=("$echoue")
  { echo "=== seed $echoue (exit $rc)"; grep -v "This plugin does not support" "$sortie" | tail -80; } >>"$journal"
  echo "fuzz-dispatch $cote: seed $echoue failed (see $journal)"
  graine=$((echoue + 1))
done

echo "fuzz-dispatch $cote: seeds $premiere to $((graine - 1)), $graines seeds, $lignes hostile lines in $duree s"
if [ ${#echecs[@]} -gt 0 ]; then
  echo "fuzz-dispatch $cote: ${#echecs[@]} failing seeds: ${echecs[*]} (reports in $journal)"
  exit 1
fi
echo "fuzz-dispatch $cote: no failure"
