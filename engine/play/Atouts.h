// Readings of the deciding seat's hand and of the trick that the trump play routines share.
// A slot outside the hand row reads as no card (99), so a rule that looks next to a card it
// found never reaches past the row.
#pragma once

#include "model/Moteur.h"
#include "play/Lecture.h"

namespace velmorin64::atouts {

// The card in slot k of the deciding seat's hand.
inline int carte(const Moteur &m, int k) { return lecture::carteEn(m, m.jr, k); }

inline bool tientExcuse(const Moteur &m) { return carte(m, 1) == EXCUSE; }
// Sorted, the Petit lies in slot 1, or in slot 2 behind the Excuse.
inline bool tientPetit(const Moteur &m) { return carte(m, 1) == PETIT || carte(m, 2) == PETIT; }

// The slot holding card c, 0 when the hand does not hold it.
inline int fenteDe(const Moteur &m, int c)
{
    for (int k = 1; k <= 18 - m.pli && k < NSLOTS; ++k)
        if (m.az[m.jr][k] == c) return k;
    return 0;
}
inline bool tient(const Moteur &m, int c) { return fenteDe(m, c) != 0; }

// The slot of the highest card from `bas` to 21 (downward scan), 0 when none.
inline int fenteHaute(const Moteur &m, int bas)
{
    for (int k = 18 - m.pli; k >= 1; --k) {
        const int c = carte(m, k);
        if (c >= bas && c <= VINGT_ET_UN) return k;
    }
    return 0;
}

// The highest trump 1..21 in the trick so far, 0 when it holds none.
inline int atoutDuPli(const Moteur &m)
{
    int haut = 0;
    for (int k = 1; k <= m.crt && k < NS; ++k)
        if (m.p[k] <= VINGT_ET_UN && m.p[k] > haut) haut = m.p[k];
    return haut;
}

// The two defenders other than the deciding one, in the order duf, dum, dev.
inline void partenaires(const Moteur &m, int &x, int &y)
{
    x = m.jr == m.duf ? m.dum : m.duf;
    y = m.jr == m.dev ? m.dum : m.dev;
}

// A side-suit knight, queen or king.
constexpr bool grosseHonneur(int c) { return c >= 22 && c < NB_CARTES && rangDe(c) >= 12; }
// A side-suit queen or king.
constexpr bool dameOuRoi(int c) { return c >= 22 && c < NB_CARTES && rangDe(c) >= 13; }

// No defender has signalled a guard in any side suit.
inline bool tenuesLibres(const Moteur &m) { return m.ten[1] + m.ten[2] + m.ten[3] + m.ten[4] == 0; }

// The suit of the taker's last lead, when it names a table entry (99 before his first lead
// and 5 after an Excuse lead do not).
inline bool entameLisible(const Moteur &m) { return m.der_entame >= ATOUT && m.der_entame <= CARREAU; }

}  // namespace velmorin64::atouts
