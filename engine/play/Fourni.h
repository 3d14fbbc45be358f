// Readings of the engine's own hand and of the trick that the following routines (fourniture3,
// fournipre) share. Slots a rule computes may fall outside the hand: below slot 1 they read as
// "below every card", past the row as no card, so that a test on them fails.
#pragma once

#include "model/Etat.h"

namespace velmorin64::fourni {

inline int carte(const Etat &e, int slot)
{
    if (slot < 0) return AVANT_MAIN;
    if (slot >= NSLOTS) return AUCUNE;
    return e.az[e.jr][slot];
}

inline int dessus(const Etat &e) { return 18 - e.pli; }  // the top slot of the hand

// The first slot whose card lies in [bas, haut], scanning down from the top / up from slot 1;
// 0 when none.
inline int fenteHaute(const Etat &e, int bas, int haut)
{
    for (int k = dessus(e); k >= 1; --k) {
        const int c = carte(e, k);
        if (c >= bas && c <= haut) return k;
    }
    return 0;
}
inline int fenteBasse(const Etat &e, int bas, int haut)
{
    for (int k = 1; k <= dessus(e); ++k) {
        const int c = carte(e, k);
        if (c >= bas && c <= haut) return k;
    }
    return 0;
}

// The slot holding card c, 0 when the hand does not hold it (or c is no card).
inline int fenteDe(const Etat &e, int c)
{
    if (!estCarte(c)) return 0;
    return fenteBasse(e, c, c);
}
inline bool tient(const Etat &e, int c) { return fenteDe(e, c) != 0; }

inline bool excuse(const Etat &e) { return carte(e, 1) == EXCUSE; }
inline bool petit(const Etat &e) { return carte(e, 1) == PETIT || carte(e, 2) == PETIT; }

// A jack, knight, queen or king of any side suit; a knight, queen or king of any side suit.
inline bool honneurCote(int c) { return c >= 22 && c < NB_CARTES && rangDe(c) >= 11; }
inline bool figureCote(int c) { return c >= 22 && c < NB_CARTES && rangDe(c) >= 12; }

// The trick's honour count: jack 2, knight 3, queen 4, king 5 over its side-suit honours.
inline int poidsPli(const Etat &e)
{
    int n = 0;
    for (int k = 1; k <= e.crt && k <= 4; ++k)
        if (honneurCote(e.p[k])) n += unitesHonneur(e.p[k]) + 1;
    return n;
}

inline bool dansPli(const Etat &e, int c)
{
    for (int k = 1; k <= e.crt && k <= 4; ++k)
        if (e.p[k] == c) return true;
    return false;
}

// Some card of the trick lies in [bas, haut].
inline bool pliEntre(const Etat &e, int bas, int haut)
{
    for (int k = 1; k <= e.crt && k <= 4; ++k)
        if (e.p[k] >= bas && e.p[k] <= haut) return true;
    return false;
}

inline int plusHautPli(const Etat &e)
{
    int m = 0;
    for (int k = 1; k <= e.crt && k <= 4; ++k)
        if (e.p[k] > m) m = e.p[k];
    return m;
}

inline bool estDefenseur(const Etat &e, int s) { return s != 0 && (s == e.duf || s == e.dum || s == e.dev); }

// The viewer's void marks, with a seat or suit that indexes nothing reading as "not void".
inline bool vide(const Etat &e, int siege, int s)
{
    if (e.jr < 0 || e.jr >= NS || siege < 0 || siege >= NS || s < 0 || s >= NS) return false;
    return e.cpe[e.jr][siege][s] == 1;
}

}  // namespace velmorin64::fourni
