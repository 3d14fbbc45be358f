#!/usr/bin/env bash
# Sound themes, made at build time: the spoken words with espeak-ng's French voices, the short
# effects with sox. Writes OUT/sons/<theme>.ini and OUT/sons/<theme>/<group>/<sound>/N.wav (one
# file per variant; the game picks one per deal), and the two stereo test sounds OUT/media/*.wav.
#   songen.sh OUTDIR
set -euo pipefail
OUT=$1
RATE=22050
for tool in espeak-ng sox; do
  command -v "$tool" >/dev/null || { echo "songen: $tool introuvable (paquet $tool)" >&2; exit 1; }
done
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# parle FILE VOICE SPEED PITCH TEXT
parle() {
  mkdir -p "$(dirname "$1")"
  espeak-ng -v "$2" -s "$3" -p "$4" -w "$TMP/v.wav" "$5"
  sox -q "$TMP/v.wav" -r $RATE -b 16 -c 1 "$1" norm -3
}

# bruit FILE SECONDS NOISE LOWPASS GAIN
bruit() {
  mkdir -p "$(dirname "$1")"
  sox -q -n -r $RATE -b 16 -c 1 "$1" synth "$2" "$3" lowpass "$4" fade q 0.003 "$2" 0.04 norm "$5"
}

# tons FILE GAIN FREQ:SECONDS...  (tones one after the other)
tons() {
  mkdir -p "$(dirname "$1")"
  local out=$1 gain=$2 parts=() i=0
  shift 2
  for t in "$@"; do
    sox -q -n -r $RATE -b 16 -c 1 "$TMP/t$i.wav" synth "${t#*:}" sine "${t%%:*}" fade q 0.01 "${t#*:}" 0.03
    parts+=("$TMP/t$i.wav"); i=$((i + 1))
  done
  sox -q "${parts[@]}" "$out" norm "$gain"
}

# theme NAME TITLE MALE FEMALE SPEED PITCH LOWPASS
theme() {
  local name=$1 title=$2 homme=$3 femme=$4 vitesse=$5 ton=$6 filtre=$7
  local d=$OUT/sons/$name
  rm -rf "$d"
  mkdir -p "$d"
  # The INI files are in Windows-1252.
  printf '[Infos]\r\nnom=%s\r\nChemin=sons\\%s\r\n' "$title" "$name" | iconv -f UTF-8 -t WINDOWS-1252 > "$OUT/sons/$name.ini"

  # Words said by a man (_H) and a woman (_F); two variants each, the second a little quicker.
  local -a mots=(
    "contrats/passe:Passe" "contrats/petite:Petite" "contrats/garde:Garde"
    "contrats/gardesans:Garde sans" "contrats/gardecontre:Garde contre"
    "voix/bonjour:Bonjour" "voix/bonsoir:Bonsoir" "voix/bonnenuit:Bonne nuit"
    "voix/aurevoir:Au revoir" "voix/zoux:Bisous" "voix/coucou:Coucou"
    "voix/bonnejournee:Bonne journée" "voix/bravo:Bravo"
    "primes/mistete:Misère de tête" "primes/misatout:Misère d'atout"
    "primes/poignee:Poignée" "primes/dblpoignee:Double poignée" "primes/tripoignee:Triple poignée"
    "primes/chelem:Chelem"
    "appel/coeur:Cœur" "appel/pique:Pique" "appel/carreau:Carreau" "appel/trefle:Trèfle"
  )
  for m in "${mots[@]}"; do
    local sous=${m%%:*} texte=${m#*:}
    parle "$d/${sous}_H/1.wav" "$homme" "$vitesse" "$ton" "$texte"
    parle "$d/${sous}_H/2.wav" "$homme" $((vitesse + 25)) "$ton" "$texte"
    parle "$d/${sous}_F/1.wav" "$femme" "$vitesse" $((ton + 10)) "$texte"
    parle "$d/${sous}_F/2.wav" "$femme" $((vitesse + 25)) $((ton + 10)) "$texte"
  done

  # The deal's result, from a heavy loss to a large win.
  local -a resultats=(
    "cperdu_30:Lourdement chuté" "cperdu_20:Chuté de vingt" "cperdu_10:Chuté de dix"
    "cperdu_0:Chuté de peu" "cgagne_0:Fait de justesse" "cgagne_10:Fait de dix"
    "cgagne_20:Fait de vingt" "cgagne_30:Largement fait"
  )
  for r in "${resultats[@]}"; do
    parle "$d/resultat/${r%%:*}/1.wav" "$homme" "$vitesse" "$ton" "${r#*:}"
  done

  # Effects: cards and tricks are noise bursts, table events short tunes.
  bruit "$d/actions/carte/1.wav" 0.07 brownnoise "$filtre" -6
  bruit "$d/actions/carte/2.wav" 0.09 pinknoise "$filtre" -6
  bruit "$d/actions/carte/3.wav" 0.06 whitenoise "$filtre" -8
  bruit "$d/actions/cartechien/1.wav" 0.08 brownnoise $((filtre / 2)) -10
  bruit "$d/actions/pli/1.wav" 0.30 pinknoise "$filtre" -4
  bruit "$d/actions/pli/2.wav" 0.25 brownnoise "$filtre" -4
  tons "$d/actions/ouverture/1.wav" -3 523:0.15 659:0.15 784:0.15 1047:0.35
  tons "$d/actions/connexion/1.wav" -6 660:0.1 880:0.15
  tons "$d/actions/differe/1.wav" -6 440:0.1 550:0.1 660:0.15
  tons "$d/actions/globalbeep/1.wav" -6 1000:0.12
  tons "$d/actions/globalbeepsecret/1.wav" -6 1200:0.08 1200:0.08
  tons "$d/actions/rafraichir/1.wav" -8 700:0.06
  tons "$d/actions/jeubeep/1.wav" -6 880:0.15
  tons "$d/actions/jeuprierdejouer/1.wav" -4 880:0.12 660:0.12 880:0.12
  tons "$d/actions/joueurarrive/1.wav" -6 440:0.1 660:0.12
  tons "$d/actions/joueurpart/1.wav" -6 660:0.1 440:0.12
  tons "$d/actions/spectarrive/1.wav" -9 500:0.08 750:0.08
  tons "$d/actions/spectpart/1.wav" -9 750:0.08 500:0.08
  tons "$d/actions/autoplay/1.wav" -6 600:0.06 600:0.06 900:0.1
  tons "$d/actions/kick/1.wav" -4 300:0.2 200:0.25
  tons "$d/actions/autoappel/1.wav" -6 800:0.08 1000:0.08
  tons "$d/actions/invitation/1.wav" -6 523:0.1 784:0.1 1047:0.15
}

theme classique "Classique" fr+m3 fr+f3 150 45 3000
theme feutre "Feutrée" fr+m1 fr+f2 135 35 1500

# The stereo test (Ctrl+F12): one tune for the left channel, one for the right.
mkdir -p "$OUT/media"
tons "$OUT/media/tada.wav" -3 523:0.12 659:0.12 784:0.3
tons "$OUT/media/ding.wav" -3 1047:0.4
