// Scans of the deciding seat's hand for the lead routines. The hand is az[jr][1 .. 18 - pli],
// sorted: "the highest card of a range" is the first met scanning down from the last slot,
// "the lowest" the first met scanning up from slot 1. The counter is the member the rule names
// (f, i, gh...), so that it is left where the scan stopped, as the rules expect.
#pragma once

#include <initializer_list>

#include "model/Moteur.h"

namespace velmorin64::balayage {

// The two defenders other than jr, in the order the lead rules read them.
inline void partenaires(const Moteur &m, int &q1, int &q2)
{
    if (m.jr == m.dev) {
        q1 = m.dum, q2 = m.duf;
    } else if (m.jr == m.dum) {
        q1 = m.dev, q2 = m.duf;
    } else {
        q1 = m.dum, q2 = m.dev;
    }
}

// The hand's last slot, kept inside the row.
inline int derniere(const Moteur &m)
{
    const int n = 18 - m.pli;
    return n < 0 ? 0 : (n > NSLOTS - 1 ? NSLOTS - 1 : n);
}

// The card in slot k of the deciding seat; outside the row, no card.
inline int en(const Moteur &m, int k)
{
    return k >= 0 && k < NSLOTS ? m.az[m.jr][k] : AUCUNE;
}

// Scanning down from the last slot to slot `jusqua`: true with k on the first card in
// [bas, haut]; false with k = jusqua - 1.
inline bool descend(const Moteur &m, int &k, int bas, int haut, int jusqua = 1)
{
    for (k = derniere(m); k >= jusqua; --k) {
        const int c = m.az[m.jr][k];
        if (c >= bas && c <= haut) return true;
    }
    return false;
}

// Scanning up from slot 1: true with k on the first card in [bas, haut]; false with k past
// the last slot.
inline bool monte(const Moteur &m, int &k, int bas, int haut)
{
    const int n = derniere(m);
    for (k = 1; k <= n; ++k) {
        const int c = m.az[m.jr][k];
        if (c >= bas && c <= haut) return true;
    }
    return false;
}

// The slot holding card c (scanned up), 0 when the hand lacks it; no member moves.
inline int fente(const Moteur &m, int c)
{
    const int n = derniere(m);
    for (int k = 1; k <= n; ++k)
        if (m.az[m.jr][k] == c) return k;
    return 0;
}

inline bool tient(const Moteur &m, int c) { return fente(m, c) != 0; }

inline bool cote(int s) { return s >= PIQUE && s <= CARREAU; }

// Card c is an honour (jack to king) of side suit s.
inline bool honneurDe(int c, int s) { return cote(s) && c >= valetDe(s) && c <= roiDe(s); }

// Card c is of side suit s.
inline bool de(int c, int s) { return cote(s) && c >= asDe(s) && c <= roiDe(s); }

}  // namespace velmorin64::balayage
