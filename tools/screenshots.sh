#!/usr/bin/env bash
# Pictures of the program under a virtual X screen of 1280x1024: for each window size, the start
# menu and the table once a four-player game is started from it, and the program's peak resident
# memory at each size (GNU time, in memoire-N.txt); then, at each size, games played by clicks at
# the table at three, four and five players (tailleT/jeu-N-enchere, -chien, -ecart, -poignee,
# -pliprec, -fin, -revue, and jeu-appel at five), the end-of-deal window's pages (fin-*) and the
# small game windows, taken offscreen (editeur, choix-position, placement, aide-au-jeu, mains,
# scores, match-*, legende, feuille-live, description-tournoi) and the lobby's windows (lobby,
# lobby-options, connexion, inscription, creation-table, bienvenue, bienvenue-competition).
#   tools/screenshots.sh [OUTDIR]        (default: screenshots/)
# Builds the Release tree in $VELMORIN_BUILD_DIR (default: build) first. Needs xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=$(realpath -m "${1:-screenshots}")
BUILD_DIR=${VELMORIN_BUILD_DIR:-build}
mkdir -p "$OUT"

for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool est introuvable (paquets xvfb et xdotool)" >&2
    exit 1
  fi
done

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORIN_BUILD_TESTS=OFF -DVELMORIN_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" -j 3 --target velmorin velmorin_capture velmorin_apercujeu velmorin_apercufenetres velmorin_data >/dev/null
BUILD=$(realpath "$BUILD_DIR")

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

cat >"$WORK/session.sh" <<'SESSION'
#!/usr/bin/env bash
# Runs inside the virtual screen: one program per window size.
set -euo pipefail
BUILD=$1 OUT=$2 WORK=$3
capture() {
  local wid=$1 file=$2
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  "$BUILD/tools/capture/velmorin_capture" "$file" "$X" "$Y" "$WIDTH" "$HEIGHT"
}
for taille in 1 2 3; do
  home="$WORK/user$taille"
  mkdir -p "$home" "$WORK/config$taille"
  printf '[Infos]\r\nPseudo=Votre_Pseudo\r\n[Fenetre]\r\nTaille=%s\r\n' "$taille" >"$home/tarot.ini"
  VELMORIN_APPDATA="$home" XDG_CONFIG_HOME="$WORK/config$taille" \
    /usr/bin/time -v -o "$OUT/memoire-$taille.txt" "$BUILD/bin/velmorin" >"$WORK/log$taille" 2>&1 &
  chrono=$!
  pid=""
  for _ in $(seq 1 50); do
    pid=$(pgrep -P "$chrono" || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  wid=""
  for _ in $(seq 1 50); do
    wid=$(xdotool search --name "^Velmorin version" 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.2
  done
  if [ -z "$wid" ]; then
    echo "la fenêtre n'est pas apparue (taille $taille)" >&2
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    exit 1
  fi
  sleep 1.5
  capture "$wid" "$OUT/menu-$taille.png"
  # "Jouer à 4": the middle picture of the first row, 50 pixels under the menu bar.
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove --window "$wid" $((WIDTH / 2)) 110 click 1
  sleep 4
  capture "$wid" "$OUT/table-$taille.png"
  kill "$pid" 2>/dev/null || true
  wait "$chrono" 2>/dev/null || true
  echo "taille $taille : $(grep 'Maximum resident' "$OUT/memoire-$taille.txt" | sed 's/.*: //') Ko au plus"
done
SESSION
chmod +x "$WORK/session.sh"

xvfb-run -a -s "-screen 0 1280x1024x24" "$WORK/session.sh" "$BUILD" "$OUT" "$WORK"
# Games played at the table by clicks, as a person would, at three, four and five players, at
# each window size (taille1/ .. taille3/). The player keeps the default name, so that texts too
# long for their place show cut.
for taille in 1 2 3; do
  mkdir -p "$WORK/userjeu$taille" "$WORK/configjeu$taille" "$OUT/taille$taille"
  printf '[Infos]\r\nPseudo=Votre_Pseudo\r\n[Fenetre]\r\nTaille=%s\r\n' "$taille" >"$WORK/userjeu$taille/tarot.ini"
  VELMORIN_APPDATA="$WORK/userjeu$taille" XDG_CONFIG_HOME="$WORK/configjeu$taille" VELMORIN_DATA="$BUILD/share/velmorin" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$BUILD/tools/apercujeu/velmorin_apercujeu" "$OUT/taille$taille" >/dev/null || true
done
# The end-of-deal window with its score chart, after a few deals.
VELMORIN_BUILD_DIR="$BUILD_DIR" tools/apercu_fin.sh "$OUT" >/dev/null
# The small game windows and the lobby's, offscreen.
mkdir -p "$WORK/userfen" "$WORK/configfen"
printf '[Infos]\r\nPseudo=Votre_Pseudo\r\n[Fenetre]\r\nTaille=1\r\n' >"$WORK/userfen/tarot.ini"
VELMORIN_APPDATA="$WORK/userfen" XDG_CONFIG_HOME="$WORK/configfen" VELMORIN_DATA="$BUILD/share/velmorin" \
  QT_QPA_PLATFORM=offscreen "$BUILD/tools/apercufenetres/velmorin_apercufenetres" "$OUT"
echo "Captures dans $OUT :"
ls "$OUT"
