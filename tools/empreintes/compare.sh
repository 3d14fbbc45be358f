#!/usr/bin/env bash
# Compares two builds byte for byte on what a change meant to keep the behaviour must leave alone:
# the duplicate-deal tool over 2,000 deals, whole deals of every computer player at 3, 4 and 5
# players with every step hashed (and the computer replay after each), deals played through the
# main window's handlers, and four-player resumes cut after every move.
#
#   tools/empreintes/compare.sh BEFORE_BUILD AFTER_BUILD [output dir]
#
# Both builds are whole Release builds with the tests on (velmorin_confronte, velmorin_empreintes
# and the data; the table's check is off there, as in the program). Each run gets its own settings
# folder.
set -euo pipefail
avant=$1
apres=$2
sortie=${3:-$(mktemp -d)}
mkdir -p "$sortie"

lance() { # build, name, command...
  local build=$1 nom=$2
  shift 2
  local dossier
  dossier=$(mktemp -d)
  HOME=$dossier VELMORIN_APPDATA=$dossier QT_QPA_PLATFORM=offscreen "$build/bin/$@" \
    >"$sortie/$nom.txt" 2>"$sortie/$nom.err" || echo "exit $? for $nom" >&2
  rm -rf "$dossier"
}

for cote in avant apres; do
  build=${!cote}
  lance "$build" "$cote-confronte" velmorin_confronte --donnes 2000 --graine 20261217 &
  lance "$build" "$cote-ordi" velmorin_empreintes ordi 1000 &
  lance "$build" "$cote-fenetre" velmorin_empreintes fenetre 300 &
  lance "$build" "$cote-reprise" velmorin_empreintes reprise 100 &
done
wait

etat=0
for mode in confronte ordi fenetre reprise; do
  if cmp -s "$sortie/avant-$mode.txt" "$sortie/apres-$mode.txt"; then
    echo "$mode: identical ($(wc -l <"$sortie/apres-$mode.txt") lines)"
  else
    echo "$mode: $(diff "$sortie/avant-$mode.txt" "$sortie/apres-$mode.txt" | grep -c '^<') lines differ"
    etat=1
  fi
done
echo "outputs in $sortie"
exit $etat
