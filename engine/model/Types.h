// The engine's vocabulary: card code, suit code, seats and point scales.
// Every engine routine speaks in these terms; see README.md beside this file.
#pragma once

namespace velmorin64 {

// ---- Card code ---------------------------------------------------------------
// 0 the Excuse, 1..21 the trumps (1 the Petit), 14s+8 .. 14s+21 the ace .. king of suit s.
// Sorting by code gives the Excuse, the trumps upward, then spades, hearts, clubs, diamonds.
inline constexpr int EXCUSE = 0;
inline constexpr int PETIT = 1;
inline constexpr int VINGT_ET_UN = 21;
inline constexpr int NB_CARTES = 78;
// No card: an empty hand slot, a card not yet played; as a suit or seat, "none".
inline constexpr int AUCUNE = 99;
// Slot 0 of every hand row: below every card, so "the card before the first" never matches.
inline constexpr int AVANT_MAIN = -2;

// ---- Suit code ---------------------------------------------------------------
inline constexpr int ATOUT = 0;
inline constexpr int PIQUE = 1;
inline constexpr int COEUR = 2;
inline constexpr int TREFLE = 3;
inline constexpr int CARREAU = 4;
inline constexpr int COUL_EXCUSE = 5;

constexpr int asDe(int s) { return 14 * s + 8; }
constexpr int dixDe(int s) { return 14 * s + 17; }
constexpr int valetDe(int s) { return 14 * s + 18; }
constexpr int cavalierDe(int s) { return 14 * s + 19; }
constexpr int dameDe(int s) { return 14 * s + 20; }
constexpr int roiDe(int s) { return 14 * s + 21; }

constexpr bool estCarte(int c) { return c >= 0 && c < NB_CARTES; }
constexpr bool estAtout(int c) { return c >= 1 && c <= 21; }  // the Excuse is not a trump
constexpr bool estBout(int c) { return c == EXCUSE || c == PETIT || c == VINGT_ET_UN; }

// The suit code as the classification routines give it (first matching case wins):
// negatives count as trumps and 78..98 or above 99 as diamonds, as the engine always did.
constexpr int couleurDe(int c)
{
    if (c == 0) return COUL_EXCUSE;
    if (c <= 21) return ATOUT;
    if (c <= 35) return PIQUE;
    if (c <= 49) return COEUR;
    if (c <= 63) return TREFLE;
    if (c == AUCUNE) return AUCUNE;
    return CARREAU;
}
// First and last code of a suit; trumps start at 0 so a trump range also meets the Excuse.
constexpr int basDe(int coul) { return coul == ATOUT || coul == COUL_EXCUSE ? 0 : asDe(coul); }
constexpr int hautDe(int coul)
{
    return coul == ATOUT ? 21 : coul == COUL_EXCUSE ? 0 : roiDe(coul);
}
// Rank in a side suit: ace 1 .. king 14.
constexpr int rangDe(int c) { return c - (14 * couleurDe(c) + 7); }

// ---- Seats -------------------------------------------------------------------
// Seats 1..4 in playing order; 0 means no seat.
constexpr bool estSiege(int x) { return x >= 1 && x <= 4; }
constexpr int siegeApres(int siege, int n = 1)
{
    const int t = siege - 1 + n;
    return (t >= 0 ? t & 3 : t % 4) + 1;  // the same as t % 4 + 1, cheaper for seats
}

// ---- Card points -------------------------------------------------------------
// Tenths of a point, the scale of the defence's count (the Excuse's own rule is the caller's).
constexpr int dixiemes(int c)
{
    if (c == EXCUSE || c == PETIT || c == VINGT_ET_UN) return 45;
    if (c <= 21) return 5;
    switch (c - 14 * couleurDe(c)) {
    case 21: return 45;
    case 20: return 35;
    case 19: return 25;
    case 18: return 15;
    default: return 5;
    }
}
// Honour units: jack 1, knight 2, queen 3, king 4, anything else 0.
constexpr int unitesHonneur(int c)
{
    if (c <= 21 || c >= NB_CARTES) return 0;
    const int r = rangDe(c);
    return r >= 11 ? r - 10 : 0;
}

// ---- Contracts ---------------------------------------------------------------
inline constexpr int PASSE = 0;
inline constexpr int PETITE = 1;
inline constexpr int GARDE = 2;
inline constexpr int GARDE_SANS = 3;
inline constexpr int GARDE_CONTRE = 4;

// ---- Table sizes ---------------------------------------------------------------
// Every index a rule can produce must land inside its table: suit and seat indexes run 0..5,
// hand rows reach far past the 24 slots of the taker's merged hand, all of them reading 99.
inline constexpr int NS = 6;        // suit codes 0..5, seats 0..5
inline constexpr int NSLOTS = 30;   // hand slots 0..29: 0 is -2, 19..29 are 99 after the reset
inline constexpr int NHIST = 84;    // history tn[1..83], 99 where nothing was played
inline constexpr int NTC = 80;      // cards replayed tc[1..78]
inline constexpr int NTT = 80;      // cards still out, indexed card + 1 (1..78)
inline constexpr int NPOI = 24;     // handful rows [1..22], 99-padded
inline constexpr int NCHIEN = 8;    // dog and discard [1..6]

}  // namespace velmorin64
