// Small readings of the hand shared by the files of a defender's leads (EntameDefense*.cpp).
// Every scan keeps to slots 1..18-pli of the leader's row and uses its own counters, so that a
// rule that only looks at the hand leaves the shared scratch values alone.
#pragma once

#include "model/Moteur.h"
#include "play/Lecture.h"

namespace velmorin64::entame {

using lecture::couleurCote;

// The last slot that holds a card, kept inside the row.
inline int derniere(const Etat &e)
{
    const int n = 18 - e.pli;
    return n < 0 ? 0 : (n > NSLOTS - 1 ? NSLOTS - 1 : n);
}

inline int carte(const Etat &e, int slot)
{
    return lecture::carteEn(e, e.jr, slot);
}

// The first slot from slot 1 up whose card lies in [bas, haut], 0 when none.
inline int fenteBasse(const Etat &e, int bas, int haut)
{
    for (int k = 1; k <= derniere(e); ++k) {
        const int c = e.az[e.jr][k];
        if (c >= bas && c <= haut) return k;
    }
    return 0;
}

// The first slot from the top down whose card lies in [bas, haut], 0 when none.
inline int fenteHaute(const Etat &e, int bas, int haut)
{
    for (int k = derniere(e); k >= 1; --k) {
        const int c = e.az[e.jr][k];
        if (c >= bas && c <= haut) return k;
    }
    return 0;
}

// The slot that holds card c, 0 when the hand does not hold it (a card is never 99 nor -2).
inline int fenteDe(const Etat &e, int c)
{
    if (!estCarte(c)) return 0;
    return fenteHaute(e, c, c);
}

inline bool tient(const Etat &e, int c) { return fenteDe(e, c) != 0; }

// The Petit, in slot 1 or behind the Excuse.
inline bool tientPetit(const Etat &e)
{
    return e.az[e.jr][1] == PETIT || e.az[e.jr][2] == PETIT;
}

inline bool tientExcuse(const Etat &e) { return e.az[e.jr][1] == EXCUSE; }

// The whole of side suit s, and its highest card in the hand (0 when it holds none).
inline int fenteHauteCouleur(const Etat &e, int s)
{
    return couleurCote(s) ? fenteHaute(e, asDe(s), roiDe(s)) : 0;
}

// The deciding seat knows `siege` void in suit s (0: out of trumps); 99 is no suit.
inline bool vide(const Etat &e, int siege, int s) { return lecture::marqueVide(e, siege, s); }

// The deciding seat's trump bound for a seat, -1 for no seat.
inline int borne(const Etat &e, int siege)
{
    return siege >= 0 && siege < NS ? e.max[e.jr][siege] : -1;
}

// A guard signal stands in some side suit.
inline bool tenueSignalee(const Etat &e)
{
    return e.ten[1] + e.ten[2] + e.ten[3] + e.ten[4] != 0;
}

// The lowest even trump of the hand in [2, haut]: slots from 1 up.
inline int atoutPairBas(const Etat &e, int haut)
{
    for (int k = 1; k <= derniere(e); ++k) {
        const int c = e.az[e.jr][k];
        if (c >= 2 && c <= haut && c % 2 == 0) return k;
    }
    return 0;
}

}  // namespace velmorin64::entame
