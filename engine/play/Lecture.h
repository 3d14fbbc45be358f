// Guarded reads of the state for the play routines: an index that a rule computes (a seat, a
// suit, a slot next to a card) may fall outside its table, and such a read must make the
// rule's condition false rather than reach past the table.
#pragma once

#include "model/Etat.h"

namespace velmorin64::lecture {

// The card in a slot of a hand row; a slot outside the row reads as no card.
inline int carteEn(const Etat &e, int siege, int slot)
{
    if (siege < 0 || siege >= NS || slot < 0 || slot >= NSLOTS) return AUCUNE;
    return e.az[siege][slot];
}

inline bool couleurCote(int s) { return s >= PIQUE && s <= CARREAU; }

// The deciding seat's own record: `siege` is void in suit s (s = 0: out of trumps).
inline bool marqueVide(const Etat &e, int siege, int s)
{
    if (e.jr < 0 || e.jr >= NS || siege < 0 || siege >= NS || s < 0 || s >= NS) return false;
    return e.cpe[e.jr][siege][s] == 1;
}

// How many of the three defenders the deciding seat knows void in suit s.
inline int videsDefense(const Etat &e, int s)
{
    return (marqueVide(e, e.duf, s) ? 1 : 0) + (marqueVide(e, e.dum, s) ? 1 : 0) + (marqueVide(e, e.dev, s) ? 1 : 0);
}

}  // namespace velmorin64::lecture
