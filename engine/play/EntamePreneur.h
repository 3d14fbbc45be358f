// Readings of the taker's hand and counts that the sections of his lead share. The engine is
// the taker here: jr and prn are one seat.
#pragma once

#include "model/Moteur.h"
#include "play/Lecture.h"

namespace velmorin64::entame_preneur {

// The card in a slot of the engine's row; a slot outside the row holds no card.
inline int en(const Moteur &e, int slot) { return lecture::carteEn(e, e.jr, slot); }

inline int dernierSlot(const Moteur &e)
{
    const int n = 18 - e.pli;
    return n < 0 ? 0 : (n > NSLOTS - 1 ? NSLOTS - 1 : n);
}

inline bool entre(int c, int bas, int haut) { return c >= bas && c <= haut; }
inline bool deLaCouleur(int c, int s) { return entre(c, asDe(s), roiDe(s)); }
inline bool petiteCarte(int c, int s) { return entre(c, asDe(s), dixDe(s)); }

inline bool excuseTenue(const Moteur &e) { return en(e, 1) == EXCUSE; }
inline bool petitTenu(const Moteur &e) { return en(e, 1) == PETIT || en(e, 2) == PETIT; }

// Trumps neither played nor in the taker's hand.
inline int atoutsDehors(const Moteur &e) { return 21 - e.nbat - e.nb[ATOUT][e.jr]; }
// Trumps not yet played, the taker's own included, plus one while a defender holds the Excuse.
inline int atoutsVivants(const Moteur &e) { return 22 - e.nbat - e.xse; }

// Cards of suit s neither played nor in the taker's discard, his own included; `dehors`
// leaves his own out.
inline int restent(const Moteur &e, int s) { return 14 - e.tot[s] - e.totpr[s]; }
inline int dehors(const Moteur &e, int s) { return restent(e, s) - e.nb[s][e.jr]; }

inline int vide(const Moteur &e, int siege, int s) { return lecture::marqueVide(e, siege, s) ? 1 : 0; }

// No defender is marked void in s without being marked out of trumps.
inline bool sansCoupe(const Moteur &e, int s)
{
    const int def[3] = {e.dum, e.duf, e.dev};
    for (int x : def)
        if (vide(e, x, s) > vide(e, x, ATOUT)) return false;
    return true;
}

// Some defender is marked void in s and not out of trumps: he may ruff s.
inline bool coupeur(const Moteur &e, int s)
{
    const int def[3] = {e.dum, e.duf, e.dev};
    for (int x : def)
        if (vide(e, x, s) == 1 && vide(e, x, ATOUT) == 0) return true;
    return false;
}

// The slot of the lowest / highest card from bas to haut, 0 when the hand holds none.
inline int plusBasEntre(const Moteur &e, int bas, int haut)
{
    for (int k = 1; k <= dernierSlot(e); ++k)
        if (entre(en(e, k), bas, haut)) return k;
    return 0;
}
inline int plusHautEntre(const Moteur &e, int bas, int haut)
{
    for (int k = dernierSlot(e); k >= 1; --k)
        if (entre(en(e, k), bas, haut)) return k;
    return 0;
}
inline int plusBasse(const Moteur &e, int s) { return plusBasEntre(e, asDe(s), roiDe(s)); }
inline int plusHaute(const Moteur &e, int s) { return plusHautEntre(e, asDe(s), roiDe(s)); }

// The slot that holds card c, 0 when none does.
inline int fenteDe(const Moteur &e, int c) { return plusHautEntre(e, c, c); }

}  // namespace velmorin64::entame_preneur
