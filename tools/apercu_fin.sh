#!/usr/bin/env bash
# Pictures of the end-of-deal window under a virtual X screen of 1280x1024, after six
# four-player deals played by the computer for every seat: its three pages (fin-details.png,
# fin-explication.png, fin-scores.png with the score chart), the whole screen (fin-ecran.png) and
# the trick review of the fourth trick (fin-revue.png, fin-revue-fenetre.png).
#   tools/apercu_fin.sh [OUTDIR]        (default: screenshots/)
# Builds the Release tree in $VELMORIN_BUILD_DIR (default: build) first. Needs xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=$(realpath -m "${1:-screenshots}")
BUILD_DIR=${VELMORIN_BUILD_DIR:-build}
mkdir -p "$OUT"
if ! command -v xvfb-run >/dev/null; then
  echo "xvfb-run est introuvable (paquet xvfb)" >&2
  exit 1
fi

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORIN_BUILD_TESTS=OFF -DVELMORIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j 3 --target velmorin_apercufin velmorin_data >/dev/null
BUILD=$(realpath "$BUILD_DIR")

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/user" "$WORK/config"
printf '[Infos]\r\nPseudo=Votre_Pseudo\r\n[Fenetre]\r\nTaille=1\r\n' >"$WORK/user/tarot.ini"
VELMORIN_APPDATA="$WORK/user" XDG_CONFIG_HOME="$WORK/config" VELMORIN_DATA="$BUILD/share/velmorin" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/tools/apercufin/velmorin_apercufin" "$OUT"
ls "$OUT"/fin-*.png
