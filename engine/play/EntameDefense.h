// Small readings of the hand shared by the files of a defender's leads (EntameDefense*.cpp).
// Every scan keeps to slots 1..18-pli of the leader's row and uses its own counters, so that a
// rule that only looks at the hand leaves the shared scratch values alone.
#pragma once

#include <initializer_list>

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

// The card in the slot below slot k; a slot below 1 holds no card.
inline int sous(const Etat &e, int k, int n = 1) { return k - n >= 1 ? carte(e, k - n) : AUCUNE; }

// The deciding seat's two partners (the defenders other than itself).
inline void partenaires(const Etat &e, int &p1, int &p2)
{
    p1 = e.jr == e.duf ? e.dum : e.duf;
    p2 = e.jr == e.dev ? e.dum : e.dev;
}

// ---- How a suit rule hands over its choice --------------------------------------------------

// The lowest card of [bas, haut] as slot f, through the suit post-check; nothing when the hand
// holds none (this choice never reaches the honour fallback).
inline Moteur::Suite choixBas(Moteur &m, int bas, int haut)
{
    const int k = fenteBasse(m, bas, haut);
    if (k == 0) return Moteur::SUITE_RIEN;
    m.f = k;
    return Moteur::SUITE_FENTE;
}

// The highest card of [bas, haut] as slot f, through the suit post-check; nothing when none.
inline Moteur::Suite choixHaut(Moteur &m, int bas, int haut)
{
    const int k = fenteHaute(m, bas, haut);
    if (k == 0) return Moteur::SUITE_RIEN;
    m.f = k;
    return Moteur::SUITE_FENTE;
}

// Plays the highest card of suit s up to `haut`, at once.
inline Moteur::Suite jusqua(Moteur &m, int s, int haut)
{
    m.d = asDe(s);
    m.h = haut;
    return Moteur::SUITE_PLAGE_HAUTE;
}

// The lowest card of the whole of suit s, through the suit post-check.
inline Moteur::Suite basCouleur(Moteur &m, int s)
{
    m.d = asDe(s);
    m.h = roiDe(s);
    return Moteur::SUITE_PLAGE_BASSE;
}

// Slot k as the choice, through the suit post-check.
inline Moteur::Suite choisit(Moteur &m, int k)
{
    m.f = k;
    return Moteur::SUITE_FENTE;
}

// mari on suit s, leaving the range at the whole suit.
inline void examine(Moteur &m, int s)
{
    m.ccnp = s;
    m.mari();
    m.d = asDe(s);
    m.h = roiDe(s);
}

// The hand heads suit s with king-queen, as mari last found it.
inline bool roiDame(const Etat &e, int s)
{
    return e.fam[s] == e.jr || e.gmar[s] == e.jr || e.mar[s] == e.jr;
}

// The number of side suits led so far.
inline int ouvertes(const Etat &e)
{
    int n = 0;
    for (int s = 1; s <= 4; ++s)
        if (e.ent[s] != 0) ++n;
    return n;
}

// A side suit first led by a defender.
inline bool ouverteParDefense(const Etat &e)
{
    for (int s = 1; s <= 4; ++s)
        if (e.ent[s] != 0 && e.ent[s] != e.prn) return true;
    return false;
}

// Every side suit led at most once.
inline bool touteUneFois(const Etat &e)
{
    return e.ntour[1] <= 1 && e.ntour[2] <= 1 && e.ntour[3] <= 1 && e.ntour[4] <= 1;
}

// The taker's last lead was a side suit or the Excuse.
inline bool prnACouleur(const Etat &e) { return e.der_entame != 0 && e.der_entame != AUCUNE; }

}  // namespace velmorin64::entame
