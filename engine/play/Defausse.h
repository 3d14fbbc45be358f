// Hand readings shared by the discard's files. The deciding seat is e.jr; its hand is slots
// 1 .. 18 - pli, sorted ascending, so the cards of a suit lie side by side.
#pragma once

#include <initializer_list>

#include "model/Etat.h"
#include "play/Lecture.h"

namespace velmorin64::defausse {

using lecture::carteEn;
using lecture::couleurCote;
using lecture::marqueVide;

inline int enMain(const Etat &e) { return 18 - e.pli; }

inline bool deCouleur(int c, int s) { return couleurCote(s) && c >= asDe(s) && c <= roiDe(s); }
// A jack, knight, queen or king of a side suit.
inline bool honneur(int c) { return c >= 22 && c <= 77 && rangDe(c) >= 11; }
// An ace .. ten of a side suit.
inline bool petite(int c) { return c >= 22 && c <= 77 && rangDe(c) <= 10; }
// A card of rank r coded for spades (22 ace .. 35 king), in suit s.
inline int duRang(int r, int s) { return r + 14 * (s - 1); }

// The slot holding card c (bottom scan), 0 when the hand does not hold it.
inline int fente(const Etat &e, int c)
{
    for (int k = 1; k <= enMain(e); ++k)
        if (carteEn(e, e.jr, k) == c) return k;
    return 0;
}
inline bool tient(const Etat &e, int c) { return fente(e, c) != 0; }

// The slot of the highest card of suit s held, 0 when none.
inline int fenteHaute(const Etat &e, int s)
{
    if (!couleurCote(s)) return 0;
    for (int k = enMain(e); k >= 1; --k)
        if (deCouleur(carteEn(e, e.jr, k), s)) return k;
    return 0;
}
// The card of that slot, AUCUNE when the suit is not held.
inline int carteHaute(const Etat &e, int s)
{
    const int k = fenteHaute(e, s);
    return k == 0 ? AUCUNE : carteEn(e, e.jr, k);
}

// The slot of the lowest card of suit s no higher than `plafond`, 0 when none.
inline int fenteBasse(const Etat &e, int s, int plafond)
{
    if (!couleurCote(s)) return 0;
    for (int k = 1; k <= enMain(e); ++k) {
        const int c = carteEn(e, e.jr, k);
        if (c >= asDe(s) && c <= roiDe(s) && c <= plafond) return k;
    }
    return 0;
}
inline int fenteBasse(const Etat &e, int s) { return fenteBasse(e, s, roiDe(s)); }

// Honours held, all suits together.
inline int honneurs(const Etat &e)
{
    int n = 0;
    for (int k = 1; k <= enMain(e); ++k) n += honneur(carteEn(e, e.jr, k)) ? 1 : 0;
    return n;
}
// Honours held outside suit s.
inline int honneursHors(const Etat &e, int s)
{
    int n = 0;
    for (int k = 1; k <= enMain(e); ++k) {
        const int c = carteEn(e, e.jr, k);
        n += honneur(c) && !deCouleur(c, s) ? 1 : 0;
    }
    return n;
}

// The number of the seat's cards in side suits it knows the taker void in.
inline int cartesVidesPreneur(const Etat &e)
{
    int n = 0;
    for (int s = PIQUE; s <= CARREAU; ++s)
        if (marqueVide(e, e.prn, s)) n += e.nb[s][e.jr];
    return n;
}

// The lowest-ranked side card outside suit s (s 0: any suit) among the ranks from `rangBas`
// to the king (coded for spades), spades first at equal rank: its slot, 0 when none.
inline int fentePlusBasHors(const Etat &e, int s, int rangBas = 22)
{
    for (int r = rangBas; r <= 35; ++r)
        for (int k = 1; k <= enMain(e); ++k)
            for (int u = PIQUE; u <= CARREAU; ++u)
                if (u != s && carteEn(e, e.jr, k) == duRang(r, u)) return k;
    return 0;
}

}  // namespace velmorin64::defausse
