// The optional leads the lead chain tries before the general lead: saving the Petit and the
// trump lead once the Petit has fallen (the special leads, preentame, are in
// EntreesSpecialesPreentame.cpp). Each leads a card, copied into poub, or declines by leaving
// poub at the 99 the chain stores before the call, and the hand untouched.
#include "play/Balayage.h"

namespace velmorin64 {

using namespace balayage;

namespace {

// No defender has ruffed or discarded on side suit s.
bool personneCoupe(const Moteur &m, int s)
{
    return m.acoupe[m.duf][s] == 0 && m.acoupe[m.dum][s] == 0 && m.acoupe[m.dev][s] == 0;
}

// The last lead of a defender seat (0 before its first).
int derniereDe(const Moteur &m, int siege)
{
    return siege == m.duf ? m.derduf : siege == m.dum ? m.derdum : siege == m.dev ? m.derdev : 0;
}

// Whether a defender seat has played to the current trick.
int aJoue(const Moteur &m, int siege)
{
    return siege == m.duf ? m.dufj : siege == m.dum ? m.dumj : siege == m.dev ? m.devj : 0;
}

}  // namespace

// ---- Saving the Petit ---------------------------------------------------------------------------

// The optional leads' protocol: the card of slot k is led and copied into poub.
void Moteur::entreeJoue(int k)
{
    cx = az[jr][k];
    poub = cx;
    az[jr][k] = AUCUNE;
}

// The master of side suit f when held (from the top), else the lowest card of f; false when the
// hand holds no card of f. The slot scanned is h.
bool Moteur::sauveMaitreOuBasse()
{
    if (f < 0 || f >= NS) return false;
    for (h = derniere(*this); h >= 1; --h)
        if (az[jr][h] == maitre[f]) {
            entreeJoue(h);
            return true;
        }
    const int bas = 14 * f + 8, hautSuit = 14 * f + 21;
    for (h = 1; h <= derniere(*this); ++h)
        if (az[jr][h] >= bas && az[jr][h] <= hautSuit) {
            entreeJoue(h);
            return true;
        }
    return false;
}

void Moteur::sauve_petit()
{
    const bool petit = az[jr][1] == PETIT || az[jr][2] == PETIT;
    int q1, q2;
    partenaires(*this, q1, q2);
    const int cps = cherche_pas_sauvetage;

    // Phase 1: opening declines.
    if (bip[duf] == 1 && bip[dum] == 1 && bip[dev] == 1) return;
    if (!petit) {
        if (bip[q1] == 1 && bip[q2] == 1) return;
        if ((bip[q1] == 1 && cps == q2) || (bip[q2] == 1 && cps == q1)) return;
        if ((petit_anno == dum || petit_anno == duf || petit_anno == dev) && aJoue(*this, petit_anno) == 1) return;
        // The partner seated just before: dum for dev, duf for dum.
        if (jr == dev && bip[dum] == 0 && dumj == 1 && (bip[duf] == 1 || cps == duf)) return;
        if (jr == dum && bip[duf] == 0 && dufj == 1 && (bip[dev] == 1 || cps == dev)) return;
    }
    if (bp != 0) return;
    if (petit_anno == 0) {
        bool ouvre = false;
        for (int s = PIQUE; s <= CARREAU; ++s)
            if (ent[s] == prn) ouvre = true;
        if (!(!ouvre && pli <= 7 && mainpren == 1)) return;
        if (der_entame != AUCUNE && der_entame != 0) return;
    }

    if (petit && sauvePetitTenu()) return;
    if (poub != AUCUNE) return;  // led
    sauvePetitAilleurs();
}

// Phase 2, the engine holds the Petit: true when it declined, otherwise it may have led (poub).
bool Moteur::sauvePetitTenu()
{
    const int haut = max[jr][jr];
    const int m0 = maitre[ATOUT], m2 = mtr2[ATOUT], m3 = mtr3[ATOUT];
    if (jr == dev && haut < m3 && m0 == 21 && m2 == 20 && m3 == 19 && (max[jr][dum] >= m2 || max[jr][duf] >= m2))
        return true;
    if (der_entame != 0) {
        if ((jr == duf && haut <= 12) || (jr == dev && haut <= 17) || (jr == dum && haut <= 17)) return true;
        if (nbichien == 0) return true;
    }
    test_def_petit();
    if (petit_defendable == 1) return true;
    if (ntour[ATOUT] == 1 && haut < m3) {
        const int n0 = nb[ATOUT][jr];
        auto bloque = [&](int q) {
            return (max[jr][q] >= m3 && n0 >= 3 && excusesuratout == q) || (max[jr][q] >= m2 && n0 >= 2 && excusesuratout == q)
                   || (max[jr][q] >= m2 && m3 == 19);
        };
        if (jr == dev && (bloque(dum) || bloque(duf))) return true;
        if (jr == dum && bloque(duf)) return true;
    }
    // 13. A singleton of a suit led at most once.
    for (f = CARREAU; f >= PIQUE; --f)
        if (nb[f][jr] == 1 && ntour[f] <= 1 && cpe[jr][prn][f] == 0 && monte(*this, h, asDe(f), roiDe(f))) {
            entreeJoue(h);
            return false;
        }
    // 14.
    int q1, q2;
    partenaires(*this, q1, q2);
    const int somme = m0 + m2 + m3;
    if (ntour[ATOUT] == 1 && max[jr][q1] < m2 && max[jr][q2] < m2) return true;
    if (nb[ATOUT][jr] <= 2 && ntour[ATOUT] == 1 && somme <= 56) return true;
    if (haut < m3 - 2 && ntour[ATOUT] == 1 && somme <= 56) return true;
    // 15. A doubleton of a suit nobody led: the king, else the higher card up to the jack,
    // else the lower.
    for (f = CARREAU; f >= PIQUE; --f) {
        if (nb[f][jr] != 2 || ntour[f] != 0 || cpe[jr][prn][f] != 0) continue;
        for (h = derniere(*this); h >= 1; --h) {
            const int c = az[jr][h];
            if (de(c, f) && (c == roiDe(f) || c <= valetDe(f))) {
                entreeJoue(h);
                return false;
            }
        }
        if (monte(*this, h, asDe(f), roiDe(f))) {
            entreeJoue(h);
            return false;
        }
    }
    return false;
}

// Phase 3: the Petit elsewhere, and the common end.
void Moteur::sauvePetitAilleurs()
{
    const bool petit = az[jr][1] == PETIT || az[jr][2] == PETIT;
    int q1, q2;
    partenaires(*this, q1, q2);
    auto libre = [&](int s) { return cpe[jr][prn][s] == 0; };  // the taker not marked void

    if (!(petit_anno != 0 || (!petit && ent[ATOUT] == prn && der_entame == 0))) return;
    if (acoupe[prn][1] + acoupe[prn][2] + acoupe[prn][3] + acoupe[prn][4] >= 1 && nbichien == 0 && petit_anno == 0
        && poiprn == 0)
        return;
    // 19. The master trump.
    for (h = derniere(*this); h >= 1; --h)
        if (az[jr][h] == maitre[ATOUT]) return entreeJoue(h);

    // 20. Suits that tell of the believed holder.
    if (petit_anno != 0) {
        const int pa = petit_anno;
        for (f = CARREAU; f >= PIQUE; --f)
            if (nb[f][jr] >= 1 && cpe[jr][pa][f] == 1 && libre(f)
                && ((der_entame != 0 && der_entame != f) || (der_entame == 0 && ent[f] == prn && ntour[f] >= 2))
                && sauveMaitreOuBasse())
                return;
        for (f = CARREAU; f >= PIQUE; --f)
            if (fausse_annonce[f] == pa && nb[f][jr] >= 1 && libre(f) && sauveMaitreOuBasse()) return;
        f = derniereDe(*this, pa);
        if (cote(f) && nb[f][jr] >= 1 && libre(f) && sauveMaitreOuBasse()) return;
        for (f = CARREAU; f >= PIQUE; --f)
            if (nb[f][jr] >= 1 && ent[f] == pa && libre(f) && sauveMaitreOuBasse()) return;
    }
    // 21.
    if (!(ent[ATOUT] == prn && der_entame == 0 && (cp <= GARDE || bip[prn] == 1))) return;
    // 22. A false honour signal.
    for (f = CARREAU; f >= PIQUE; --f) {
        const int x = fausse_annonce[f];
        if (x > 0 && x < NS && bip[x] == 0 && nb[f][jr] >= 1 && libre(f) && sauveMaitreOuBasse()) return;
    }
    // 23. A partner's suit during the hunt of the Petit.
    auto essaie = [&](int s, bool ok) {
        f = s;
        return cote(s) && ok && nb[s][jr] >= 1 && ent[s] != 0 && libre(s) && sauveMaitreOuBasse();
    };
    if (jr == dum) {
        if (duftourne != 0 && essaie(duftourne, dufj == 0 && acoupe[dev][duftourne] == 0)) return;
        if (devtourne != 0 && essaie(devtourne, acoupe[dev][devtourne] == 0)) return;
    }
    if (jr == dev) {
        if (duftourne != 0 && essaie(duftourne, true)) return;
        if (dumtourne != 0 && essaie(dumtourne, dumj == 0 && acoupe[duf][dumtourne] == 0)) return;
    }
    if (jr == duf) {
        if (dumtourne != 0 && essaie(dumtourne, true)) return;
        if (devtourne != 0 && essaie(devtourne, acoupe[dum][devtourne] == 0)) return;
    }
    // 24. The last suit of the only partner who may still hold it.
    if (jr == dum) {
        if (bip[duf] == 0 && bip[dev] == 1 && essaie(derduf, dufj == 0 && cote(derduf) && acoupe[dev][derduf] == 0)) return;
        if (bip[dev] == 0 && bip[duf] == 1 && essaie(derdev, cote(derdev) && acoupe[dev][derdev] == 0)) return;
    }
    if (jr == dev) {
        if (bip[duf] == 0 && bip[dum] == 1 && essaie(derduf, true)) return;
        if (bip[dum] == 0 && bip[duf] == 1 && essaie(derdum, dumj == 0 && cote(derdum) && acoupe[duf][derdum] == 0)) return;
    }
    if (jr == duf) {
        if (bip[dum] == 0 && bip[dev] == 1 && essaie(derdum, true)) return;
        if (bip[dev] == 0 && bip[dum] == 1 && essaie(derdev, cote(derdev) && acoupe[dum][derdev] == 0)) return;
    }
    // 25. The defence's last suit.
    f = derdef;
    if (f >= 0 && f <= CARREAU && ntour[ATOUT] >= 2 && nbc[jr] == 0 && nb[f][jr] >= 1 && ent[f] != 0 && ntour[f] >= 2
        && libre(f)) {
        const bool net = personneCoupe(*this, f);
        if ((ent[f] != prn && mtrini != jr && net) || (jr == dev && cpe[jr][duf][f] == 1 && acoupe[dev][f] == 0
                                                          && acoupe[duf][f] == 0)
            || (jr == dev && cpe[jr][dum][f] == 1 && net) || (jr == dum && cpe[jr][duf][f] == 1 && net)
            || (jr == dum && cpe[jr][dev][f] == 1 && net) || (jr == duf && cpe[jr][dev][f] == 1 && net)
            || (jr == duf && cpe[jr][dum][f] == 1 && net)) {
            if (sauveMaitreOuBasse()) return;
        }
    }
    // 26. Trumps left in the dog.
    auto chien = [&](int s) {
        return nbc[jr] == 0 && nbat_chien >= 2 && nb[s][jr] >= 1 && ent[s] != 0 && ent[s] != prn && personneCoupe(*this, s)
               && libre(s);
    };
    for (f = CARREAU; f >= PIQUE; --f)
        if (chien(f) && ent[f] != jr && derdef == f && ntour[f] >= 2 && sauveMaitreOuBasse()) return;
    for (f = CARREAU; f >= PIQUE; --f)
        if (chien(f) && ent[f] != jr && bip[ent[f]] == 0 && sauveMaitreOuBasse()) return;
    for (f = CARREAU; f >= PIQUE; --f)
        if (chien(f) && ent[f] == jr && derdef == f && ntour[f] >= 2 && bip[ent[f]] == 0 && sauveMaitreOuBasse()) return;
    // 27. A long suit.
    for (f = CARREAU; f >= PIQUE; --f)
        if (ntour[f] + nb[f][jr] >= 7 && ent[f] != 0 && ent[f] != prn && personneCoupe(*this, f) && libre(f)
            && sauveMaitreOuBasse())
            return;
    // 28. A very long suit: its king, else under the queen, else from the 6 up.
    for (f = CARREAU; f >= PIQUE; --f) {
        if (nb[f][jr] < 7 || !personneCoupe(*this, f) || !libre(f)) continue;
        if ((h = fente(*this, roiDe(f))) != 0) return entreeJoue(h);
        if (tient(*this, dameDe(f)) ? monte(*this, h, asDe(f), roiDe(f)) : monte(*this, h, asDe(f) + 5, roiDe(f)))
            return entreeJoue(h);
    }
}

// ---- The trump lead once the Petit has fallen ----------------------------------------------------

// The trump choice: the master trump, the third under the second while the taker may hold the
// master, the lowest trump above the Petit. False when none is held.
bool Moteur::tenueAtout()
{
    for (f = derniere(*this); f >= 1; --f)
        if (az[jr][f] == maitre[ATOUT]) {
            entreeJoue(f);
            return true;
        }
    if (max[jr][prn] == maitre[ATOUT])
        for (f = derniere(*this); f >= 2; --f)
            if (az[jr][f] == mtr2[ATOUT] && az[jr][f - 1] == mtr3[ATOUT]) {
                --f;
                entreeJoue(f);
                return true;
            }
    if (monte(*this, f, 2, VINGT_ET_UN)) {
        entreeJoue(f);
        return true;
    }
    return false;
}

void Moteur::tenue()
{
    if (!(bp == 1 && fer[jr] == 0 && nbpoint <= 9)) return;
    int q1, q2;
    partenaires(*this, q1, q2);

    // Going on with the defence's trump lead after the odd-trump signal.
    if (derdef == 0 && impair == 1 && mf != jr) {
        if (der_entame == 0 && mtrini == prn) return;
        if (tenueAtout()) return;
    }
    // The taker's own side suit.
    const int dern = der_entame;
    if (dern == AUCUNE || dern == 0 || dern == 5 || !cote(dern)) return;
    if (nb[dern][jr] == 0 && ten[dern] == 0) return;
    if (mf == jr && nb[dern][jr] >= 1) return;
    const int n0 = nb[ATOUT][jr];
    for (i = PIQUE; i <= CARREAU; ++i) {
        if (ent[i] != prn || tot[i] != 14 || poiprn == prn) continue;
        if (cpe[jr][q1][ATOUT] == 1 && cpe[jr][q2][ATOUT] == 1 && nbat + n0 - pli - 3 <= 3) return;
        for (gh = PIQUE; gh <= CARREAU; ++gh)
            if (ent[gh] == 0 && roi[gh] == 1) return;
        if (ent[dern] != prn || dern == i) continue;
        for (int q : {q1, q2}) {
            if (cpe[jr][q][dern] == 1 && q == mf) return;
            if (cpe[jr][q][dern] == 1 && cpe[jr][q][ATOUT] == 1 && nb[dern][jr] >= 2) return;
        }
        if (nb[dern][jr] >= 2 && n0 >= 2) return;
        if (nbi[dern][jr] >= 4)
            for (gh = 1; gh <= derniere(*this); ++gh)
                if (de(az[jr][gh], dern) && az[jr][gh + 1] > roiDe(dern)) {
                    if (az[jr][gh] <= mtr3[dern]) return;
                    break;
                }
        if (cpe[jr][q1][dern] == 1 && cpe[jr][q2][dern] == 1) return;
        if (tenueAtout()) return;
    }
}

}  // namespace velmorin64
